/*
 * Exercises InjectService, a static registry that holds bound objects by type. BindFields has an
 * injectable object declare the addresses of its fields in an InjectTable, then fills those whose
 * exact type has a live binding. Consumer covers raw pointers and an engine Ref, while MenuBase
 * and WinMenu cover private fields along an inheritance chain. The bindings outlast a single test,
 * so the fixtures unbind the types they use. The last test destroys a bound component and steps
 * the engine to see what lookups and earlier fields then give.
 */
#include <gtest/gtest.h>

#include "CoreEngineFixture.h"
#include "core/services/InjectService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace {

using tavik::InjectService;
using tavik::InjectTable;

struct AudioThing {
    int id = 0;
};
struct BaseThing {
    virtual ~BaseThing() = default;
    int id = 0;
};
struct DerivedThing : BaseThing {};
struct NeverBound {};

class ServiceComponent : public engine::Component {};

class Consumer : public tavik::IInjectable {
public:
    void DeclareInjectFields(InjectTable& t) override {
        IInjectable::DeclareInjectFields(t);
        t.Add(&audio);
        t.Add(&base);
        t.Add(&derived);
        t.Add(&never);
        // This Ref and the raw pointer below share one key, ServiceComponent, so a single binding
        // fills both.
        t.Add(&serviceRef);
        t.Add(&serviceRaw);
    }
    AudioThing* audio = nullptr;
    BaseThing* base = nullptr;
    DerivedThing* derived = nullptr;
    NeverBound* never = nullptr;
    engine::Ref<ServiceComponent> serviceRef;
    ServiceComponent* serviceRaw = nullptr;
    AudioThing* unmarked = nullptr;  // not declared: never touched
};

// A base with one field meant for subclasses and one private to itself.
class MenuBase : public tavik::IInjectable {
public:
    void DeclareInjectFields(InjectTable& t) override {
        t.Add(&_shared);
        // The template argument names the class that owns the field. It is filled only when the
        // object itself is exactly that class, so a WinMenu that gets here through its base call
        // keeps _own null.
        t.AddPrivate<MenuBase>(&_own);
    }
    AudioThing* Shared() const { return _shared; }
    AudioThing* Own() const { return _own; }

protected:
    AudioThing* _shared = nullptr;

private:
    AudioThing* _own = nullptr;
};

class WinMenu : public MenuBase {
public:
    void DeclareInjectFields(InjectTable& t) override {
        // Without this base call a WinMenu would never declare _shared, and only _mine would be
        // filled.
        MenuBase::DeclareInjectFields(t);
        t.AddPrivate<WinMenu>(&_mine);
    }
    AudioThing* Mine() const { return _mine; }

private:
    AudioThing* _mine = nullptr;
};

class InjectServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    // Runs on both sides of a test: before it against bindings left by others, and after it
    // because the bound objects are locals of the test body that no longer exist by then.
    static void Forget() {
        InjectService::Unbind<AudioThing>();
        InjectService::Unbind<BaseThing>();
        InjectService::Unbind<DerivedThing>();
        InjectService::Unbind<NeverBound>();
        InjectService::Unbind<ServiceComponent>();
    }
};

TEST_F(InjectServiceTest, SecondBindingReplacesFirstForLaterFillsOnly) {
    AudioThing first{1}, second{2};
    Consumer early, late;
    InjectService::Bind(&first);
    InjectService::BindFields(&early);
    InjectService::Bind(&second);
    InjectService::BindFields(&late);

    // Bind does not go back to objects filled earlier, so early keeps the first object until it is
    // filled again.
    EXPECT_EQ(early.audio, &first);
    EXPECT_EQ(late.audio, &second);
    EXPECT_EQ(InjectService::Get<AudioThing>(), &second);

    // Filling again overwrites a field that already holds a value.
    InjectService::BindFields(&early);
    EXPECT_EQ(early.audio, &second);
}

TEST_F(InjectServiceTest, UnboundTypeKeepsTheFieldAndLogsNothing) {
    engine::LogCapture log;
    NeverBound preset;
    AudioThing other;
    Consumer c;
    // The preset addresses tell a field that was left alone from one that was overwritten with
    // null.
    c.never = &preset;
    c.unmarked = &other;
    InjectService::BindFields(&c);
    EXPECT_EQ(c.never, &preset);
    EXPECT_EQ(c.audio, nullptr);
    EXPECT_EQ(c.unmarked, &other);
    EXPECT_TRUE(log.Lines().empty());
    InjectService::BindFields(nullptr);  // ignored
}

TEST_F(InjectServiceTest, LookUpIsByExactType) {
    DerivedThing d;
    Consumer c1;
    InjectService::Bind(&d);  // bound as DerivedThing
    InjectService::BindFields(&c1);
    EXPECT_EQ(c1.derived, &d);
    EXPECT_EQ(c1.base, nullptr) << "a field of a base type does not match";

    InjectService::Unbind<DerivedThing>();
    Consumer c2;
    // The DerivedThing binding was removed first, so c2.derived could be filled only if the lookup
    // crossed from one type to another.
    InjectService::Bind<BaseThing>(&d);  // the type named at the call is the key
    InjectService::BindFields(&c2);
    EXPECT_EQ(c2.base, &d);
    EXPECT_EQ(c2.derived, nullptr) << "a binding under a base type does not match";
}

TEST_F(InjectServiceTest, PrivateFieldOfABaseIsFilledOnlyForThatExactClass) {
    AudioThing a;
    InjectService::Bind(&a);

    MenuBase base;
    InjectService::BindFields(&base);
    EXPECT_EQ(base.Shared(), &a);
    EXPECT_EQ(base.Own(), &a);

    WinMenu win;
    InjectService::BindFields(&win);
    EXPECT_EQ(win.Shared(), &a) << "a field visible to subclasses is filled";
    EXPECT_EQ(win.Own(), nullptr) << "the base's private field is not";
    EXPECT_EQ(win.Mine(), &a) << "the same kind of field on the object's own class is";
}

TEST_F(InjectServiceTest, OnBindActionIsRaisedAfterEveryBinding) {
    AudioThing a;
    int raised = 0;
    AudioThing* seen = nullptr;
    engine::Connection conn = InjectService::OnBindAction().Connect([&] {
        ++raised;
        seen = InjectService::Get<AudioThing>();
    });
    InjectService::Bind(&a);
    // Binding the same object again is not filtered out as a repeat, which is why the count
    // reaches 2.
    InjectService::Bind(&a);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(seen, &a) << "raised after the object is stored";
}

class InjectEngineTest : public coretest::CoreEngineTest {
protected:
    void TearDown() override { InjectService::Unbind<ServiceComponent>(); }
};

TEST_F(InjectEngineTest, BindingOfADeletedObjectCountsAsAbsent) {
    engine::GameObject* go = engine::GameObject::Create("Service");
    auto* service = go->AddComponent<ServiceComponent>();
    InjectService::Bind(service);

    Consumer before;
    InjectService::BindFields(&before);
    EXPECT_EQ(before.serviceRef.Get(), service);
    EXPECT_EQ(before.serviceRaw, service);

    engine::Object::Destroy(go);
    Frame();
    EXPECT_EQ(before.serviceRef.Get(), nullptr) << "a Ref field reads null once the object is gone";
    EXPECT_EQ(InjectService::Get<ServiceComponent>(), nullptr);

    Consumer after;
    // The address is only compared, never dereferenced. It has to be non-null, so that a field
    // left alone differs from one that was reset to null.
    ServiceComponent* sentinel = reinterpret_cast<ServiceComponent*>(&after);
    after.serviceRaw = sentinel;
    InjectService::BindFields(&after);
    EXPECT_EQ(after.serviceRaw, sentinel) << "no dangling pointer is handed out";
}

}  // namespace
