#pragma once
// LogoView: the studio logo of the start screen. The mark ("pictures/logo_tavik.png") fades in
// while it grows from 60 % to full size with a slight overshoot, then the studio name "Tavik" fades
// in below it; the whole animation lasts Duration() seconds of real time (1.5 s unless set), so a
// paused time scale does not hold the start-up.
//
// The animation starts when the component starts. When it ends, AnimationComplete invokes the
// completion callback once and clears it. A callback given by Init after the animation has already
// ended is invoked at once (inside Init), so the order in which the loader and the logo start
// does not matter. Duration 0 ends the animation in its first frame, showing the final picture.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tavik {

class LogoView : public engine::Component {
public:
    static constexpr const char* MarkPicture = "pictures/logo_tavik.png";
    static constexpr const char* StudioName = "Tavik";
    static constexpr float DefaultDuration = 1.5f;

    // Builds the logo (a full-size object with the mark and the name) under `parent` and returns
    // its view. The parent should be inside a canvas.
    static LogoView* Create(engine::GameObject* parent);

    // Stores the completion callback (invoked at once if the animation has already ended).
    void Init(std::function<void()> completeCallback);
    // The end of the animation: invokes the callback if set, then clears it. Also marks the
    // animation as ended.
    void AnimationComplete();
    bool IsAnimationComplete() const { return _isComplete; }

    float Duration() const { return _duration; }
    // Negative or non-finite values become 0. Takes effect when the animation starts.
    void SetDuration(float seconds);

    engine::Image* MarkImage() const { return _mark.Get(); }
    engine::Text* NameText() const { return _name.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowFinal();

    std::function<void()> _animationCompleteCallback;
    engine::Ref<engine::Image> _mark;
    engine::Ref<engine::Text> _name;
    engine::Tween _endCall;
    float _duration = DefaultDuration;
    bool _isComplete = false;
};

}  // namespace tavik
