#pragma once
// CanvasGroup: alpha and input settings for an object and everything below it. Effective values
// combine every group from the object up to the root (alpha multiplies; interactable and
// blocksRaycasts need all to be true), stopping after a group with ignoreParentGroups.
// A subtree whose effective alpha is 0 is not drawn, but still takes input unless blocksRaycasts
// is off (as an engine user expects).
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    CanvasGroup() { AddKind(kKindCanvasGroup); }
    float alpha = 1.f;           // 0..1
    bool interactable = true;    // buttons below react to clicks
    bool blocksRaycasts = true;  // elements below can be hit by the pointer
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a);

    // Effective values for `obj` (1 / true without groups). Disabled groups count as absent.
    static float EffectiveAlpha(const GameObject* obj);
    static bool EffectiveInteractable(const GameObject* obj);
    static bool EffectiveBlocksRaycasts(const GameObject* obj);
};

}  // namespace engine
