/*
 * Pins down the order in which components receive their callbacks as objects are created,
 * activated, destroyed, built from prefabs and shut down. Recorder components append
 * "name:Callback" lines to a log owned by the fixture, Frame advances the engine by one frame, and
 * the tests compare the log with the expected order. On an active object Awake and OnEnable come
 * at once, Start waits for the next frame, and a requested destruction waits for the frame's end.
 * Many tests clear the log between stages, so that later comparisons hold just the newest
 * callbacks.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

class Lifecycle : public enginetest::EngineTest {
protected:
    // Shutdown still sends OnDisable and OnDestroy, and the recorders write those through a
    // pointer to `log`. Members of this class are destroyed before those of its base, so leaving
    // the shutdown to the base's destructor would be too late.
    void TearDown() override { engine.Shutdown(); }  // before `log` goes
    Strings log;
    // Keeps only the lines of callbacks other than the per-frame ones.
    Strings Events() const {
        Strings out;
        // Matches "Update" anywhere in the line, so FixedUpdate and LateUpdate go too; an object
        // whose name held that word would lose its lines as well.
        for (auto& l : log)
            if (l.find("Update") == std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(Lifecycle, ActiveObjectGetsAwakeEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (Strings{"a:Awake", "a:OnEnable"}));
    EXPECT_FALSE(r->HasStarted());
    Frame(0.01f);  // less than a fixed step: no FixedUpdate yet
    EXPECT_EQ(log, (Strings{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    log.clear();
    Frame(0.015f);  // the accumulated 0.025 s passes one fixed step of 0.02 s
    EXPECT_EQ(log, (Strings{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWaitsForActivation) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    parent->SetActive(false);
    // The child is active itself, yet the inactive parent holds it back: Awake does not run until
    // the parent is switched on.
    child->AddComponent<Recorder>(&log, "c");
    Frame();
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (Strings{"c:Awake", "c:OnEnable"}));
    Frame();
    EXPECT_EQ(Events(), (Strings{"c:Awake", "c:OnEnable", "c:Start"}));
    log.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (Strings{"c:OnDisable", "c:OnEnable"}));  // no second Awake or Start
}

TEST_F(Lifecycle, DisabledComponentIsAwakenedButNotEnabled) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&log, "a");
    // Disabled before its first activation, so activation brings Awake alone. OnEnable comes with
    // SetEnabled(true), and Start with the first frame after that.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(log, (Strings{"a:Awake"}));
    Frame();
    EXPECT_EQ(log, (Strings{"a:Awake"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Events(), (Strings{"a:Awake", "a:OnEnable", "a:Start"}));
}

TEST_F(Lifecycle, DeferredDestroyRunsAtFrameEndWithChildrenAndInvalidatesRefs) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    parent->AddComponent<Recorder>(&log, "p");
    auto* rc = child->AddComponent<Recorder>(&log, "c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> compRef(rc);
    Frame();
    log.clear();
    // Destroying from inside Update is safe; both keep running until the frame ends.
    rc->onUpdate = [&] { Object::Destroy(parent); };
    Frame();
    EXPECT_FALSE(parentRef.IsValid());
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    // Entries before these are the frame's updates. The last four show the order of teardown:
    // OnDisable for the whole tree, parent first, and then OnDestroy in the same order.
    Strings tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Strings{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, ObjectsMadeDuringDestructionAreSafe) {
    GameObject* dying = GameObject::Create("dying");
    auto* r = dying->AddComponent<Recorder>(&log, "dying");
    // A Ref and not a raw pointer, so the check after the frame can tell whether the object
    // survived.
    Ref<GameObject> late;
    r->onDestroy = [&] {
        // Under the dying object: never woken, gone with it. Elsewhere: a normal new object.
        GameObject* child = GameObject::Create("child", dying);
        child->AddComponent<Recorder>(&log, "child");
        late = GameObject::Create("late");
        late->AddComponent<Recorder>(&log, "late");
    };
    Object::Destroy(dying);
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "child:Awake"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Awake"), 1);
    ASSERT_TRUE(late);
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Start"), 1);
}

TEST_F(Lifecycle, RefsCompareByObjectNotByAddress) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> r1(a), r2(a);
    EXPECT_TRUE(r1 == r2);
    EXPECT_TRUE(r1 == a);
    Ref<Component> asComponent(a->GetTransform());
    EXPECT_TRUE(asComponent == a->GetTransform());
    Object::Destroy(a);
    Frame();
    EXPECT_TRUE(r1 == r2);  // still the same (dead) object
    EXPECT_FALSE(r1 == a);  // but no longer a live one
    // Whatever is created at a reused address is another object.
    for (int i = 0; i < 64; ++i) {
        // Many objects are made to give the allocator a chance to hand out the dead object's
        // address; equality must not rest on the address.
        GameObject* b = GameObject::Create("b");
        EXPECT_FALSE(Ref<GameObject>(b) == r1);
    }
}

TEST_F(Lifecycle, DestroyingAComponentAloneKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    Object::Destroy(r);
    Object::Destroy(r);  // twice is harmless
    // Destruction is deferred, so the pointer can still be read until the frame ends; during that
    // frame the component even gets its Start, as the list below shows.
    EXPECT_TRUE(r->IsDestroying());
    Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Events(), (Strings{"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnDestroy"}));
    // The transform cannot go alone.
    LogCapture cap;
    Object::Destroy(go->GetTransform());
    Frame();
    EXPECT_NE(go->GetTransform(), nullptr);
    EXPECT_TRUE(cap.Contains("RectTransform"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    Frame(0.005f);
    log.clear();
    bool added = false;
    r->onUpdate = [&] {
        if (!added) go->AddComponent<Recorder>(&log, "b");
        added = true;
    };
    // Added midway through Update, "b" wakes at once but gets neither Update nor LateUpdate in
    // this frame. The three frames add up to 0.015 s, below the 0.02 s fixed step, so no
    // FixedUpdate line appears.
    Frame(0.005f);
    EXPECT_EQ(log, (Strings{"a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    log.clear();
    Frame(0.005f);
    EXPECT_EQ(log, (Strings{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, PrefabBuildsWholeTreeBeforeAwake) {
    Prefab prefab("Panel", [&](GameObject& root) {
        auto* r = root.AddComponent<Recorder>(&log, "root");
        r->onAwake = [&log = log, &root] {
            log.push_back(root.FindChild("child") ? "child-present" : "child-missing");
        };
        // Made after the root's recorder: if Awake ran as soon as a component was added here, the
        // root would log "child-missing".
        GameObject* child = GameObject::Create("child", &root);
        child->AddComponent<Recorder>(&log, "child");
    });
    PrefabRegistry::Register(prefab);
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = PrefabRegistry::Instantiate("Panel", parent);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetParent(), parent);
    EXPECT_EQ(a->GetName(), "Panel");
    EXPECT_EQ(log,
              (Strings{"root:Awake", "child-present", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    GameObject* b = prefab.Instantiate(parent);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->ChildCount(), 2u);
    LogCapture cap;
    EXPECT_EQ(PrefabRegistry::Instantiate("Nope", parent), nullptr);
    EXPECT_TRUE(cap.Contains("Nope"));
}

TEST_F(Lifecycle, ApplicationEventsReachAwakeComponents) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&log, "a");
    Frame();
    log.clear();
    // The changed flags mark the news and the other two fields carry the new state. Both arrive in
    // one frame, and focus is told before pause.
    input.focusChanged = true;
    input.hasFocus = false;
    input.pauseChanged = true;
    input.paused = true;
    Frame();
    input = {};
    input.quitRequested = true;
    Frame();
    EXPECT_EQ(Events(), (Strings{"a:Focus(false)", "a:Pause(true)", "a:Quit"}));
    EXPECT_TRUE(engine.IsQuitRequested());
}

// A page being hidden gets no further frame: the pause is told between frames, at once, and the
// frame that follows with the same state tells nothing twice.
TEST_F(Lifecycle, PauseAndFocusToldBetweenFramesAreToldOnce) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&log, "a");
    Frame();
    log.clear();
    engine.SetApplicationFocus(false);
    engine.SetApplicationPaused(true);
    EXPECT_EQ(Events(), (Strings{"a:Focus(false)", "a:Pause(true)"}));
    engine.SetApplicationPaused(true);  // the same state again: nothing
    // Repeats as frame input what was already told directly; since the state is unchanged, the log
    // stays at two lines.
    input.focusChanged = true;
    input.hasFocus = false;
    input.pauseChanged = true;
    input.paused = true;
    Frame();
    EXPECT_EQ(Events(), (Strings{"a:Focus(false)", "a:Pause(true)"}));
    input = {};
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocus(true);
    EXPECT_EQ(Events(), (Strings{"a:Focus(false)", "a:Pause(true)", "a:Pause(false)", "a:Focus(true)"}));
}

TEST_F(Lifecycle, ShutdownDestroysScenesAndKeptObjects) {
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(&log, "kept");
    // Created first but destroyed last: scene objects go before the kept ones. TearDown calls
    // Shutdown again after this test, so a second call has to be harmless.
    GameObject::DontDestroyOnLoad(kept);
    GameObject::Create("plain")->AddComponent<Recorder>(&log, "plain");
    Frame();
    log.clear();
    engine.Shutdown();
    EXPECT_EQ(log, (Strings{"plain:OnDisable", "plain:OnDestroy", "kept:OnDisable", "kept:OnDestroy"}));
}

TEST_F(Lifecycle, FindAndHierarchyLookups) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    auto* rb = b->AddComponent<Recorder>(&log, "b");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    // The search starts at the object itself, so b finds its own transform and not its parent's.
    EXPECT_EQ(b->GetComponentInParent<RectTransform>(), b->GetTransform());
    EXPECT_EQ(root->FindByPath("a/b"), b);
    EXPECT_EQ(GameObject::FindFirstObjectOfType<Recorder>(), rb);
    // Switching off a hides b with it, so the searches below find the recorder only when asked to
    // include inactive objects.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rb);
    EXPECT_EQ(GameObject::FindFirstObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::FindFirstObjectOfType<Recorder>(true), rb);
    EXPECT_EQ(root->GetComponentsInChildren<RectTransform>(true).size(), 3u);
    // No cycles.
    LogCapture cap;
    // This would close the loop root, a, b, root; the move is refused with a message and the root
    // stays without a parent.
    root->SetParent(b);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_TRUE(cap.Contains("descendant"));
}

}  // namespace
