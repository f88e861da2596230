#pragma once
// Image: draws a sprite (or a plain coloured rectangle without one) in its RectTransform.
//   Simple  the picture stretched over the rectangle (or fitted, keeping its aspect, with
//           preserveAspect).
//   Sliced  nine-slice: the sprite's borders keep their size (picture pixels times
//           pixelsPerUnitMultiplier, shrunk evenly when the rectangle is too small), the centre and
//           the edges stretch, so panels and buttons scale cleanly.
//   Filled  a part of the picture: horizontal (origin 0 left, 1 right), vertical (0 bottom, 1 top)
//           or radial 360 (origin 0 bottom, 1 right, 2 top, 3 left; clockwise by default), the part
//           being fillAmount (0..1).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    Image() { AddKind(kKindImage); }
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }
    void SetSprite(std::string_view path, SpriteBorder border = {}) {
        _sprite = Sprite::FromPath(path, border);
    }

    Type type = Type::Simple;
    bool preserveAspect = false;
    // Simple images: fill the whole rectangle at the picture's aspect, cropping (through the uv)
    // what falls outside, centred; a full-screen background keeps its pattern on any window.
    bool coverAspect = false;
    bool fillCenter = true;  // sliced: draw the middle part
    float pixelsPerUnitMultiplier = 1.f;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // The picture's offset within its rectangle in texture units (1 = the picture's width or
    // height; y up), the picture repeating: at (0.25, 0) the rectangle shows the picture from a
    // quarter of its width on, its first quarter again at the right. Whole units change nothing.
    Vec2 textureOffset{};

    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Sets the rectangle to the picture's pixel size.
    void SetNativeSize();
    // Layout: the picture's size (0 without a sprite).
    Vec2 PreferredSize() const;

    void Populate(DrawContext& ctx) override;

private:
    void PopulateSimple(DrawContext& ctx, Color color);
    void PopulateSliced(DrawContext& ctx, Color color);
    void PopulateFilled(DrawContext& ctx, Color color);
    Rect DrawRect() const;  // local rectangle, after preserveAspect
    Rect CoverUv() const;   // the part of the picture drawn (u0, v0, width, height; 0..1)

    Sprite _sprite;
    float _fillAmount = 1.f;
};

}  // namespace engine
