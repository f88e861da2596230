/*
 * Surrounds each given world point with a ring of dots that fly out, shrink and fade. Spawn
 * creates them under the parent, starts their tweens and returns at once; nothing is stored here,
 * as each dot's fade destroys it on completion.
 */
#include "mirrun/views/ClearBurst.h"

#include <algorithm>
#include <cmath>

#include "core/persistence/PlayerLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace tavik::mirrun {

// Gives 3 dots at strength 1 and 7 at strength 5; values outside that range count as the nearest
// end.
int ClearBurst::ParticlesPerPoint(int strength) { return std::clamp(strength, 1, 5) + 2; }

int ClearBurst::Spawn(engine::RectTransform* parent, const std::vector<engine::Vec2>& worldPoints,
                      int strength) {
    if (!parent || worldPoints.empty()) return 0;
    if (PlayerLooks::ReducedMotion()) return 0;  // no bursts in the calm look
    const int s = std::clamp(strength, 1, 5);
    // The budget is shared by integer division: 20 points at strength 5 get min(7, 96 / 20) = 4
    // dots each, 80 in all.
    const int perPoint =
        std::min(ParticlesPerPoint(s), std::max(1, MaxParticles / static_cast<int>(worldPoints.size())));
    const float reach = 90.f + 30.f * static_cast<float>(s);
    const float size = 44.f + 8.f * static_cast<float>(s);
    const engine::Color color{1.f, 0.9f - 0.05f * static_cast<float>(s), 0.5f - 0.04f * static_cast<float>(s),
                              1.f};
    constexpr float kTau = 6.2831853f;
    int made = 0;
    for (size_t p = 0; p < worldPoints.size(); ++p) {
        // A different turn per cell, so neighbouring bursts do not line up.
        const float turn = static_cast<float>(p) * 2.39996f;
        for (int i = 0; i < perPoint; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Particle", parent->GetGameObject());
            engine::RectTransform* rt = go->GetTransform();
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta({size, size});
            // The place is set before the tweens start, since MoveAnchoredBy moves relative to it.
            rt->SetWorldPosition(worldPoints[p]);
            auto* img = go->AddComponent<engine::Image>();
            img->SetSprite(Picture);
            img->SetColor(color);
            // The dots must not catch touches meant for what lies under them.
            img->raycastTarget = false;
            const float a = turn + kTau * static_cast<float>(i) / static_cast<float>(perPoint);
            // The factor cycles through 0.75, 1 and 1.25, so at strength 1 (reach 120) the dots
            // travel 90, 120 or 150.
            const float far = reach * (0.75f + 0.25f * static_cast<float>((i + p) % 3));
            const engine::Vec2 by{std::cos(a) * far, std::sin(a) * far};
            engine::Tweens::MoveAnchoredBy(rt, by, Seconds).SetEase(engine::Ease::OutQuad);
            engine::Tweens::ScaleTo(rt, 0.2f, Seconds).SetEase(engine::Ease::InQuad);
            engine::Tweens::Fade(img, 0.f, Seconds).SetEase(engine::Ease::InCubic).OnComplete([go] {
                engine::Object::Destroy(go);
            });
            ++made;
        }
    }
    return made;
}

}  // namespace tavik::mirrun
