/*
 * Gives scene objects small behaviours that act in Start or Update. The one-shot components change
 * their object's graphic, active state or existence once in Start. The others go on working each
 * frame: rotation and texture scrolling advance by the frame time, while the parent fit compares
 * sizes and hands the scaling to RectTransformExtension.
 */
#include "util/RotateNode.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "util/RectTransformExtension.h"

namespace tavik {

namespace {
float SquaredDistance(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void RotateNode::Update() {
    if (_rotateSpeed.z == 0.f) return;
    engine::RectTransform* rt = GetTransform();
    rt->SetLocalRotation(rt->LocalRotation() + _rotateSpeed.z * engine::Time::DeltaTime());
}

void ResizeInParent::Start() { _started = true; }

void ResizeInParent::Update() {
    engine::RectTransform* self = GetTransform();
    engine::RectTransform* parent = self ? self->GetParent() : nullptr;
    if (!_started || !self || !parent) return;
    const engine::Vec2 own = self->Size(), outer = parent->Size();
    // Squared distances avoid a square root: 1e-10 means a move of 0.00001 units. New scale limits
    // alone do not cause a refit; they count at the next size change.
    if (SquaredDistance(own, _previousThisSize) < 1e-10f &&
        SquaredDistance(outer, _previousParentSize) < 1e-10f)
        return;
    _previousThisSize = own;
    _previousParentSize = outer;
    // A duration of 0 sets the scale at once; the call also stops the rectangle's running tweens.
    RectTransformExtension::ResizeInParent(self, _minScale, _maxScale, 0.f);
}

void MaterialOffsetAnimation::SetRenderer(engine::Image* renderer) { _renderer = renderer; }

void MaterialOffsetAnimation::Start() {
    _material = _renderer ? _renderer : engine::Ref<engine::Image>(GetComponent<engine::Image>());
    // Starting from the picture's own offset keeps it from jumping at the first Update.
    if (engine::Image* image = _material.Get()) _offset = image->textureOffset;
}

void MaterialOffsetAnimation::Update() {
    _offset = _offset + _offsetSpeed * engine::Time::DeltaTime();
    if (engine::Image* image = _material.Get()) image->textureOffset = _offset;
}

void AlphaImage::Start() {
    if (auto* g = GetComponent<engine::Graphic>())
        g->SetColor(g->GetColor().WithAlpha(std::clamp(_alpha, 0.f, 1.f)));
}

void HideMeshRenderer::Start() {
    // Only the graphic is disabled; the object stays active, so its other components are not
    // switched off with it.
    if (auto* g = GetComponent<engine::Graphic>()) g->SetEnabled(false);
}

void SupportPlatformNode::Start() {
    const std::string& platform = engine::Application::Platform();
    const bool supported = std::find(_supportedPlatforms.begin(), _supportedPlatforms.end(), platform) !=
                           _supportedPlatforms.end();
    if (!supported) GetGameObject()->SetActive(false);
}

void DestroyOnStart::Start() { engine::Object::Destroy(GetGameObject()); }

}  // namespace tavik
