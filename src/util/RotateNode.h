#pragma once
// Small scene components that decorate or adapt their own object (and its children) only.
//
// RotateNode: each frame while enabled the local rotation grows by speed * frame time (degrees
//   per second about x, y and z; a flat rectangle turns about z only).
// ResizeInParent: keeps its rectangle scaled to fit its parent, aspect kept, the scale clamped to
//   [minScale, maxScale]; refits at once when either size changed since the last fit.
// MaterialOffsetAnimation: scrolls a picture. When it first starts it takes its renderer (the Image
//   set with SetRenderer, else the one on its own object) and that picture's texture offset; each
//   frame the offset grows by offsetSpeed (texture units per second) times the frame time and is
//   written back, so the picture, repeating, slides through its rectangle. Without an Image it
//   only counts. Every frame it scrolls redraws its picture's rectangle.
// AlphaImage: when it starts, the picture on its object gets the alpha, its colour kept.
// HideMeshRenderer: when it starts, switches off the picture drawn on its object.
// SupportPlatformNode: when it starts, keeps its object active only when the running platform
//   (engine::Application::Platform(): "Linux", "Web", "Windows", "macOS") is in the list; an empty
//   list deactivates it.
// DestroyOnStart: when it starts, destroys its own object.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace tavik {

class RotateNode : public engine::Component {
public:
    void SetSpeed(engine::Vec3 speed) { _rotateSpeed = speed; }
    engine::Vec3 Speed() const { return _rotateSpeed; }

protected:
    void Update() override;

private:
    engine::Vec3 _rotateSpeed{};
};

class ResizeInParent : public engine::Component {
public:
    void SetScales(float minScale, float maxScale) {
        _minScale = minScale;
        _maxScale = maxScale;
    }

protected:
    void Start() override;
    void Update() override;

private:
    float _minScale = 0.f;
    float _maxScale = 1.f;
    engine::Vec2 _previousThisSize{};
    engine::Vec2 _previousParentSize{};
    bool _started = false;
};

class MaterialOffsetAnimation : public engine::Component {
public:
    void SetOffsetSpeed(engine::Vec2 speed) { _offsetSpeed = speed; }
    // The picture it scrolls; takes effect when it starts.
    void SetRenderer(engine::Image* renderer);
    engine::Vec2 Offset() const { return _offset; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec2 _offsetSpeed{};
    engine::Ref<engine::Image> _renderer;
    engine::Ref<engine::Image> _material;  // the picture scrolled, from Start on
    engine::Vec2 _offset{};
};

class AlphaImage : public engine::Component {
public:
    void SetAlpha(float alpha) { _alpha = alpha; }

protected:
    void Start() override;

private:
    float _alpha = 1.f;
};

class HideMeshRenderer : public engine::Component {
protected:
    void Start() override;
};

class SupportPlatformNode : public engine::Component {
public:
    void SetSupportedPlatforms(std::vector<std::string> platforms) {
        _supportedPlatforms = std::move(platforms);
    }

protected:
    void Start() override;

private:
    std::vector<std::string> _supportedPlatforms;
};

class DestroyOnStart : public engine::Component {
protected:
    void Start() override;
};

}  // namespace tavik
