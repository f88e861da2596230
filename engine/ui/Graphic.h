#pragma once
// Graphic: the base of everything that draws (Image, Text, and game-made graphics). The engine
// calls Populate once per frame for every enabled graphic on an active object inside a root
// canvas, in tree order (children draw over parents, later siblings over earlier ones).
// The colour drawn is color * tint, with alpha also multiplied by the canvas groups' alpha; the
// tint belongs to feedback (a button's pressed colour) so animations of `color` are not disturbed.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class DrawContext;

class Graphic : public Component {
public:
    Graphic() { AddKind(kKindGraphic); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    Color GetTint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    // Whether the pointer can hit this element (default true).
    bool raycastTarget = true;

    // Appends this graphic's geometry; `ctx` carries the clip and the inherited alpha.
    virtual void Populate(DrawContext& ctx) = 0;
    // Whether the world point hits this graphic (default: inside its rectangle).
    virtual bool HitTest(Vec2 world) const;

protected:
    Color DrawColor(const DrawContext& ctx) const;

    Color _color = Color::White();
    Color _tint = Color::White();
};

}  // namespace engine
