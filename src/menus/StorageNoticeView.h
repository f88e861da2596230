#pragma once
// The on-screen notice of a storage problem: a panel near the top of the screen, above every scene
// and menu, that tells the player in their language what engine::StorageNotice collected (no
// storage, a damaged save restored or reset, progress that cannot be saved). Each kind of problem
// is told once per run, one at a time in the order they were reported.
//
//   StorageNoticeView::Create();   // once, at start; the object is kept across scene changes
//
// A problem reported before the interface language is known waits for the localization service;
// then the panel fades in, stays ShowSeconds of real time (a paused game does not hold it up) and
// fades out; a tap on it hides it at once. It never takes a touch outside the panel.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/storage/StorageNotice.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tavik::menus {

class StorageNoticeView : public engine::Component {
public:
    static constexpr float ShowSeconds = 6.f;
    static constexpr float FadeSeconds = 0.25f;

    // Creates the notice on a root object of its own ("StorageNotice") with a canvas drawn above
    // everything else.
    static StorageNoticeView* Create();

    // The localization key of each problem's text ("strStorageNotKept", ...).
    static std::string_view TextKey(engine::StorageProblem problem);

    // The problem on screen, if any.
    std::optional<engine::StorageProblem> Showing() const { return _showing; }
    // Hides the current notice at once (the tap on the panel).
    void Dismiss();
    engine::Text* GetText() const { return _text.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Begin(engine::StorageProblem problem);

    std::optional<engine::StorageProblem> _showing;
    double _shownAt = 0.0;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _panel;
};

}  // namespace tavik::menus
