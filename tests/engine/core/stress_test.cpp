// A seeded random mix of everything game code does to the tree while it is being walked: create,
// destroy, reparent, (de)activate, routines, tweens, layout and pointer input. It checks that no
// sequence crashes or leaves dangling references (run it under the sanitizer preset).
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEvents.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Both point at locals of the test body and are null outside a seed's run; that null is what tells
// Mutate and the Chaos callbacks to do nothing.
std::vector<Ref<GameObject>>* g_pool = nullptr;
Random* g_rng = nullptr;

// Returns null for an empty pool and may also return null for an entry whose object has gone,
// because the pool is only pruned after a frame. Callers must check the result.
GameObject* Pick() {
    if (g_pool->empty()) return nullptr;
    return (*g_pool)[g_rng->Index(g_pool->size())].Get();
}

void Mutate();

// Does random things from inside callbacks as well.
class Chaos : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { Mutate(); }
    void OnDrag(PointerEventData&) override { Mutate(); }
    void OnPointerUp(PointerEventData&) override { Mutate(); }

protected:
    // The null test comes first because components can still get callbacks when no generator is
    // set. Drawing before calling Mutate keeps nested callbacks from always setting off another
    // change.
    void Update() override {
        if (g_rng && g_rng->Range(0, 10) == 0) Mutate();
    }
    void OnDestroy() override {
        if (g_rng && g_rng->Range(0, 4) == 0) Mutate();
    }
    void OnDisable() override {
        if (g_rng && g_rng->Range(0, 8) == 0) Mutate();
    }
};

// Holds a raw transform across each suspension, so it must not be resumed once the object is gone;
// Mutate therefore starts it on a Chaos of the same object. An uninterrupted walk adds 20 steps of
// (3, -2), which is (60, -40).
Routine Wander(RectTransform* rt) {
    for (int i = 0; i < 20; ++i) {
        co_await NextFrame{};
        rt->SetAnchoredPosition(rt->AnchoredPosition() + Vec2{3.f, -2.f});
        // This may destroy the walker's own object, so it comes after this step's last use of rt.
        if (g_rng && g_rng->Range(0, 5) == 0) Mutate();
        co_await WaitSeconds{0.02f};
    }
}

void Mutate() {
    if (!g_pool || !g_rng) return;  // between runs (and at shutdown) callbacks do nothing
    // The two picks are independent: either may be null, and both may be the same object.
    GameObject* a = Pick();
    GameObject* b = Pick();
    switch (g_rng->Range(0, 12)) {
    case 0:
    case 1: {
        GameObject* go = GameObject::Create("n", a);
        if (!go) return;
        go->GetTransform()->SetSizeDelta({g_rng->Range(10.f, 300.f), g_rng->Range(10.f, 300.f)});
        go->GetTransform()->SetAnchoredPosition({g_rng->Range(-400.f, 400.f), g_rng->Range(-800.f, 800.f)});
        switch (g_rng->Range(0, 6)) {
        case 0: go->AddComponent<Image>()->SetSprite("pictures/x.png"); break;
        case 1: go->AddComponent<Text>()->SetText("a few words to wrap"); break;
        case 2: go->AddComponent<HorizontalLayoutGroup>()->childControlWidth = true; break;
        case 3: go->AddComponent<RectMask>(); break;
        case 4: go->AddComponent<CanvasGroup>()->alpha = 0.5f; break;
        default: go->AddComponent<Button>(); break;
        }
        // Added on top of the switch's choice, so case 0 asks for two Images on one object.
        go->AddComponent<Image>();
        go->AddComponent<Chaos>();
        // Growing the vector leaves a and b usable, since Pick hands out object pointers and not
        // references into the pool.
        g_pool->emplace_back(go);
        break;
    }
    case 2:
        if (a) Object::Destroy(a);
        break;
    case 3:
        if (a && b) a->SetParent(g_rng->Range(0, 2) ? b : nullptr, g_rng->Range(0, 2) == 0);
        break;
    case 4:
        if (a) a->SetActive(!a->ActiveSelf());
        break;
    case 5:
        if (a) {
            if (auto* c = a->GetComponent<Chaos>()) c->StartRoutine(Wander(a->GetTransform()));
        }
        break;
    case 6:
        // The completion callback captures nothing and reaches the tree through the globals, so
        // one that fires after the run finds them null and returns.
        if (a)
            Tweens::MoveAnchored(a->GetTransform(), {g_rng->Range(-300.f, 300.f), 0.f}, 0.2f).OnComplete([] {
                Mutate();
            });
        break;
    case 7:
        if (a) Tweens::Kill(a, g_rng->Range(0, 2) == 0);
        break;
    case 8:
        if (a) a->SetAsFirstSibling();
        break;
    case 9:
        if (a) {
            if (auto* c = a->GetComponent<Chaos>()) c->SetEnabled(!c->IsEnabled());
        }
        break;
    case 10:
        if (a) LayoutRebuilder::ForceRebuildLayoutImmediate(a->GetTransform());
        break;
    default:
        if (a) Tweens::PunchScale(a->GetTransform(), {0.2f, 0.2f}, 0.3f);
        break;
    }
}

class Stress : public enginetest::EngineTest {};

TEST_F(Stress, RandomTreeSurgeryNeverBreaksTheFrame) {
    LogCapture quiet;  // refused reparenting and the like are logged; not of interest here
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // A fresh generator per seed, while the fixture's engine is shared by all 20 seeds; each
        // pass has to clear its tree before the next.
        Random rng(seed);
        std::vector<Ref<GameObject>> pool;
        g_pool = &pool;
        g_rng = &rng;
        GameObject* canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        pool.emplace_back(canvas);
        for (int i = 0; i < 40; ++i) Mutate();
        for (int frame = 0; frame < 200; ++frame) {
            for (int k = 0; k < 3; ++k) Mutate();
            for (int p = 0; p < 3; ++p) {
                // Phase, pointer id and position are drawn independently, so the events need not
                // form a proper gesture.
                auto phase = static_cast<PointerInput::Phase>(rng.Range(0, 4));
                input.pointers.push_back(
                    {phase, rng.Range(-1, 2), {rng.Range(-50.f, 600.f), rng.Range(-50.f, 1000.f)}});
            }
            Frame(rng.Range(0.f, 0.05f));
            pool.erase(std::remove_if(pool.begin(), pool.end(), [](const Ref<GameObject>& r) { return !r; }),
                       pool.end());
            // With nothing left to pick, Mutate could only make roots without a canvas, so a new
            // canvas is planted.
            if (pool.empty()) {
                GameObject* c = GameObject::Create("canvas");
                c->AddComponent<Canvas>();
                pool.emplace_back(c);
            }
        }
        // Only roots are destroyed here. The loop needs Destroy to be deferred: a Chaos can create
        // objects from OnDestroy, and appending to the pool mid-loop would invalidate the
        // iteration.
        for (auto& r : pool)
            if (GameObject* g = r.Get(); g && !g->GetParent()) Object::Destroy(g);
        Frame();  // destroyed at its end
        Frame();
        // Everything drawn was destroyed (objects made by OnDestroy have no canvas): nothing to draw.
        EXPECT_TRUE(engine.GetDrawList().commands.empty());
        // Cleared before pool and rng go out of scope, as objects made during the teardown may
        // still run callbacks later.
        g_pool = nullptr;
        g_rng = nullptr;
    }
}

}  // namespace
