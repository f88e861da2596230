#pragma once
// Canvas: the root of a drawn UI tree. Put it on a root object; it stretches that object over the
// whole canvas (Canvas::Size() units, reference resolution 1080 x 1920 portrait, scale =
// min(screenW / 1080, screenH / 1920) pixels per unit, so the canvas fills the window and is at
// least the reference size in one dimension). Canvases draw in ascending SortingOrder (ties: the
// order they were enabled), each in tree order; input goes the reverse way. A Canvas below the root
// is only a marker (GetCanvas finds it) and draws as part of its root canvas.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas final : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool IsRootCanvas() const;

    // The canvas size in units and its scale in pixels per unit, for the current window.
    static Vec2 Size();
    static float ScaleFactor();
    static constexpr Vec2 kReferenceResolution{1080.f, 1920.f};
    // The reference resolution the scale is computed from (1080 x 1920 unless set, e.g. for a
    // landscape layout). Takes effect at once; non-positive values are ignored.
    static void SetReferenceResolution(Vec2 resolution);
    static Vec2 ReferenceResolution();
    // The colour the frame is cleared to before the canvases draw (black by default).
    static void SetClearColor(Color color);
    static Color ClearColor();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
};

}  // namespace engine
