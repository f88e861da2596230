/*
 * Records rectangle placements, writes them back, and scales rectangles into the room they have.
 * OrientationLayout keeps two placements for each rectangle; Add writes the matching one
 * immediately, and LateUpdate compares the canvas's orientation with the one last applied to
 * decide whether Apply must run again. FitInArea works from measured sizes instead and writes only
 * the scale of its own rectangle.
 */
#include "util/OrientationLayout.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace tavik {

RectPlacement RectPlacement::Of(const engine::RectTransform& rt) {
    RectPlacement p;
    p.anchorMin = rt.AnchorMin();
    p.anchorMax = rt.AnchorMax();
    p.pivot = rt.Pivot();
    p.sizeDelta = rt.SizeDelta();
    p.anchoredPosition = rt.AnchoredPosition();
    // A placement has a single scale, so only x is read; a different y scale is not recorded.
    p.scale = rt.LocalScale().x;
    return p;
}

void RectPlacement::ApplyTo(engine::RectTransform& rt) const {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(anchoredPosition);
    rt.SetLocalScale(scale);
}

RectPlacement RectPlacement::At(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
    RectPlacement p;
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    p.sizeDelta = size;
    p.anchoredPosition = position;
    return p;
}

RectPlacement RectPlacement::Stretch(engine::Vec2 min, engine::Vec2 max, float inset) {
    RectPlacement p;
    p.anchorMin = min;
    p.anchorMax = max;
    // The size is relative to the anchors, so an inset of 10 gives (-20, -20): 10 units off each
    // side with the default centre pivot and zero position.
    p.sizeDelta = {-2.f * inset, -2.f * inset};
    return p;
}

bool OrientationLayout::IsLandscape() {
    const engine::Vec2 reference = engine::Canvas::ReferenceResolution();
    return reference.x > reference.y;
}

void OrientationLayout::Add(engine::RectTransform* rt, const RectPlacement& portrait,
                            const RectPlacement& landscape) {
    if (!rt) return;
    _entries.push_back(Entry{engine::Ref<engine::RectTransform>(rt), portrait, landscape});
    (IsLandscape() ? landscape : portrait).ApplyTo(*rt);
}

void OrientationLayout::AddLandscape(engine::RectTransform* rt, const RectPlacement& landscape) {
    // The current placement must be read before Add runs, because on a landscape canvas Add
    // overwrites it straight away.
    if (rt) Add(rt, RectPlacement::Of(*rt), landscape);
}

void OrientationLayout::Apply() {
    _landscape = IsLandscape();
    _applied = true;
    for (Entry& e : _entries)
        if (engine::RectTransform* rt = e.rt.Get()) (_landscape ? e.landscape : e.portrait).ApplyTo(*rt);
}

void OrientationLayout::Start() { Apply(); }

void OrientationLayout::LateUpdate() {
    // _landscape starts as false, which a portrait canvas would match, so _applied is what forces
    // the first application.
    if (!_applied || IsLandscape() != _landscape) Apply();
}

void FitInArea::SetArea(engine::RectTransform* area, engine::Vec2 margin, engine::RectTransform* content) {
    _area = area;
    _margin = margin;
    _content = content;
    // Remembers that a content rectangle was given. Once that one is destroyed, LateUpdate stops
    // fitting instead of measuring its own rectangle; a destroyed area falls back to the parent.
    _hasContent = content != nullptr;
}

void FitInArea::LateUpdate() {
    engine::RectTransform* self = GetTransform();
    engine::RectTransform* area = _area ? _area.Get() : self->GetParent();
    engine::RectTransform* content = _hasContent ? _content.Get() : self;
    if (!area || !content) return;
    const engine::Vec2 own = content->Size();
    const engine::Vec2 room = area->Size() - _margin * 2.f;
    float scale = 1.f;
    // An axis without size or room sets no limit. Content of 400 x 900 in room of 800 x 600 gives
    // 2 on x, which leaves 1, then 0.67 on y, which is used.
    if (own.x > 0.f && room.x > 0.f) scale = std::min(scale, room.x / own.x);
    if (own.y > 0.f && room.y > 0.f) scale = std::min(scale, room.y / own.y);
    if (self->LocalScale().x != scale) self->SetLocalScale(scale);
}

}  // namespace tavik
