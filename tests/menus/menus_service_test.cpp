/*
 * Drives the menu service through a scene built from small recording menus and checks what gets
 * shown, hidden, created and reported. SetUpScene builds the templates, sends both service events
 * into one list and lets a frame pass; a test then calls Show or Hide and compares that list, the
 * counters on the menus or the shared call log. In an animated scene a completion can be expected
 * only after SettleAnimations or Run, while menus without an animator complete inside the call
 * itself. The tests that never make a service check that the free functions and the dump cope
 * without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using menustest::AlphaMenu;
using menustest::BetaMenu;
using menustest::Calls;
using menustest::CoinsBar;
using menustest::GammaMenu;
using menustest::MenuTemplate;
using menustest::NotInSceneMenu;
using menustest::OverlayMenu;
using tavik::menus::BaseMenu;
using tavik::menus::MenusData;
using tavik::menus::MenusService;
using Strings = std::vector<std::string>;

class MenusServiceTest : public menustest::MenusTest {
protected:
    // Alpha and Beta list the coin bar; Gamma lists nothing; Overlay keeps the others on screen.
    void SetUpScene(bool animated = true) {
        // This one prefab goes into the links of Alpha and Beta and also into the link templates,
        // so both menus can resolve to the same bar instance. The tests compare instance pointers
        // to check that.
        engine::Prefab bar = MenuTemplate<CoinsBar>({.animated = animated});
        MenusData data;
        data._menusTemplates = {MenuTemplate<AlphaMenu>({.animated = animated, .links = {bar}}),
                                MenuTemplate<BetaMenu>({.animated = animated, .links = {bar}}),
                                MenuTemplate<GammaMenu>({.animated = animated}),
                                MenuTemplate<OverlayMenu>({.animated = animated, .hideOthers = false})};
        data._linkMenusTemplates = {bar};
        MakeService(std::move(data));
        // Both handlers write to one list, so a test sees the order of hides and shows relative to
        // each other and not only their number.
        service->OnShowMenu.Add([this](BaseMenu* m) { events.push_back("show " + m->TypeName()); });
        service->OnHideMenu.Add([this](BaseMenu* m) { events.push_back("hide " + m->TypeName()); });
        // No start menu is set, so nothing has been shown when this returns and the event list is
        // still empty.
        Frame();
    }

    Strings events;
};

TEST_F(MenusServiceTest, StartMenuIsShownThenInitCompleteOnce) {
    MenusData data;
    data._menusTemplates = {MenuTemplate<AlphaMenu>({.animated = false})};
    data._startMenu = data._menusTemplates[0];
    MakeService(std::move(data));
    int inits = 0;
    // The handler is added after the service was made and still hears the event, because
    // initialisation finishes in a later frame and not inside MakeService.
    service->OnInitComplete.Add([&] {
        ++inits;
        EXPECT_TRUE(Instance<AlphaMenu>() && Instance<AlphaMenu>()->IsShow()) << "start menu first";
    });
    EXPECT_EQ(MenusService::Instance(), service) << "the newest service is the current one";
    // More frames than one, so that a second raise of the event would show up as a count of 2.
    Frames(3);
    EXPECT_EQ(inits, 1);
}

TEST_F(MenusServiceTest, ShowingHidesOthersAndSharesLinkMenus) {
    SetUpScene();
    MenusService::Show<AlphaMenu>();
    SettleAnimations();
    CoinsBar* bar = Instance<CoinsBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShow());
    EXPECT_EQ(bar->showCompletes, 1);
    // The coin bar came on screen in the same call but has no entry here: link menus are shown
    // without raising the service events.
    EXPECT_EQ(events, (Strings{"hide AlphaMenu", "show AlphaMenu"})) << "the new menu is hidden first too";

    events.clear();
    MenusService::Show<BetaMenu>();
    // Every created menu hears its hide, shown or not, the new one included; then the show.
    EXPECT_EQ(events, (Strings{"hide AlphaMenu", "hide BetaMenu", "show BetaMenu"}));
    AlphaMenu* alpha = Instance<AlphaMenu>();
    // The two states part during a hide: IsShow turns false at once, while the object stays active
    // until the hide animation has ended.
    EXPECT_FALSE(alpha->IsShow());
    EXPECT_TRUE(alpha->GetGameObject()->ActiveSelf()) << "still playing its hide animation";
    SettleAnimations();
    EXPECT_FALSE(alpha->GetGameObject()->ActiveSelf());
    EXPECT_EQ(alpha->hideCompletes, 1);
    EXPECT_EQ(Instance<CoinsBar>(true), bar) << "one shared instance";
    EXPECT_TRUE(bar->IsShow());
    EXPECT_EQ(bar->showCompletes, 1) << "kept on screen without replaying its animation";
    EXPECT_EQ(bar->hideCompletes, 0);
    EXPECT_EQ(Instance<BetaMenu>()->LinkMenus(), std::vector<BaseMenu*>{bar});

    MenusService::Show<GammaMenu>();
    SettleAnimations();
    EXPECT_FALSE(bar->IsShow()) << "a menu without the link menu hides it";
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    EXPECT_EQ(service->ShownMenus(), std::vector<BaseMenu*>{Instance<GammaMenu>()});
}

TEST_F(MenusServiceTest, MenuThatKeepsOthersIsShownOnTopWithoutLinkMenus) {
    SetUpScene();
    MenusService::Show<AlphaMenu>();
    SettleAnimations();
    events.clear();
    MenusService::Show<OverlayMenu>();
    SettleAnimations();
    // The overlay's own hide is missing as well, unlike the "hide AlphaMenu, show AlphaMenu" pair
    // of a normal show: with hideOthers off the whole hiding pass is skipped.
    EXPECT_EQ(events, Strings{"show OverlayMenu"});
    EXPECT_TRUE(Instance<AlphaMenu>()->IsShow());
    OverlayMenu* overlay = Instance<OverlayMenu>();
    // Sibling indexes start at 0, so the last of n children has index n - 1, and later siblings
    // are drawn over earlier ones.
    EXPECT_EQ(overlay->GetGameObject()->GetSiblingIndex(),
              static_cast<int>(overlay->GetGameObject()->GetParent()->ChildCount()) - 1)
        << "drawn above the other menus";
}

TEST_F(MenusServiceTest, ShowingTheShownMenuReplaysItsAnimation) {
    SetUpScene();
    MenusService::Show<AlphaMenu>();
    SettleAnimations();
    AlphaMenu* alpha = Instance<AlphaMenu>();
    ASSERT_EQ(alpha->showCompletes, 1);
    EXPECT_EQ(logs.Count("BaseMenu: end show AlphaMenu"), 1u);
    auto* group = alpha->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.f);

    events.clear();
    // The call log is shared by all menus and still holds the first show, so it is emptied to
    // leave just the calls of the replay.
    Calls().clear();
    MenusService::Show<AlphaMenu>();
    EXPECT_EQ(events, (Strings{"hide AlphaMenu", "show AlphaMenu"}));
    // The hide is started and then overtaken by the show within the same call, which is why
    // HideStart has no HideComplete after it. The data is handed over between the two, before
    // ShowStart.
    EXPECT_EQ(Calls(), (Strings{"AlphaMenu.HideStart", "AlphaMenu.SetData", "AlphaMenu.ShowStart"}));
    EXPECT_TRUE(alpha->IsShow());
    // These frames are far fewer than the animation needs. Right after the restart the animator
    // can still report the finished show state of the first run, and taking that for the end would
    // raise the count to 2 here.
    Frames(3);
    EXPECT_EQ(alpha->showCompletes, 1) << "the finished show state must not count as the replay's end";
    EXPECT_LT(group->alpha, 1.f) << "the show animation plays again from the start";
    SettleAnimations();
    EXPECT_EQ(alpha->showCompletes, 2);
    EXPECT_EQ(alpha->hideCompletes, 0) << "the hide never completed";
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST_F(MenusServiceTest, AnimatedShowAndHideTakeTheirTimeAndCanBeReversed) {
    SetUpScene();
    MenusService::Show<GammaMenu>();
    GammaMenu* gamma = Instance<GammaMenu>();
    EXPECT_TRUE(gamma->IsShow());
    EXPECT_EQ(gamma->showCompletes, 0) << "completes at the end of the animation";
    // The two runs bracket the length of the show animation: it is not over after 0.15 s and is
    // over by 0.15 + 0.25 = 0.4 s.
    Run(0.15f);
    EXPECT_EQ(gamma->showCompletes, 0);
    Run(0.25f);
    EXPECT_EQ(gamma->showCompletes, 1);
    EXPECT_FALSE(gamma->GetAnimator()->IsEnabled()) << "the animator rests once shown";
    // A menu takes ticks from the updater only while it animates, so the count falls back to 0
    // once the show is complete.
    EXPECT_EQ(updater->TickCount(), 0u) << "no tick while nothing animates";

    gamma->Hide();
    Run(0.1f);
    EXPECT_TRUE(gamma->GetGameObject()->ActiveSelf());
    // Called on the menu itself, past the service. The hide is dropped without completing, so
    // hideCompletes stays 0 while the finished show adds a second showCompletes.
    gamma->Show();  // during hiding: back to showing at once
    SettleAnimations();
    EXPECT_TRUE(gamma->GetGameObject()->ActiveSelf());
    EXPECT_EQ(gamma->hideCompletes, 0);
    EXPECT_EQ(gamma->showCompletes, 2);

    gamma->Hide();
    // The second call lands while the first hide is still running and must not start another one:
    // one completion and one log line are expected below.
    gamma->Hide();  // safe twice
    SettleAnimations();
    EXPECT_FALSE(gamma->GetGameObject()->ActiveSelf());
    EXPECT_EQ(gamma->hideCompletes, 1);
    EXPECT_EQ(logs.Count("BaseMenu: end hide GammaMenu"), 1u);
}

TEST_F(MenusServiceTest, MenusWithoutAnimatorCompleteInsideShowAndHide) {
    SetUpScene(false);
    MenusService::Show<AlphaMenu>();
    AlphaMenu* alpha = Instance<AlphaMenu>();
    EXPECT_EQ(alpha->showCompletes, 1);
    EXPECT_TRUE(alpha->GetGameObject()->ActiveSelf());
    MenusService::Hide(alpha);
    EXPECT_EQ(alpha->hideCompletes, 1);
    EXPECT_FALSE(alpha->GetGameObject()->ActiveSelf());
    // The link menu goes first: CoinsBar runs through its start and its completion before
    // AlphaMenu even gets its data. The hiding pass of the show left no HideStart for AlphaMenu,
    // because it was not on screen yet.
    EXPECT_EQ(Calls(), (Strings{"CoinsBar.ShowStart", "CoinsBar.ShowComplete", "AlphaMenu.SetData",
                                "AlphaMenu.ShowStart", "AlphaMenu.ShowComplete", "AlphaMenu.HideStart",
                                "AlphaMenu.HideComplete"}))
        << "a hidden menu is not hidden again; hiding a menu leaves its link menus alone";
}

TEST_F(MenusServiceTest, DataReachesTheMenuBeforeItShows) {
    SetUpScene(false);
    MenusService::Show("BetaMenu", tavik::SceneData{{"text", std::string("hello")}});
    EXPECT_EQ(tavik::GetDataOr<std::string>(Instance<BetaMenu>()->lastData, "text", ""), "hello");
    // This shows the same menu by pointer and without a table. The menu must end up with an empty
    // table and not keep "hello" from the show before.
    MenusService::Show(MenusService::GetMenu("BetaMenu"));
    EXPECT_TRUE(Instance<BetaMenu>()->lastData.empty()) << "each show hands over its own table";
}

TEST_F(MenusServiceTest, UnknownNamesAndMissingMenus) {
    SetUpScene(false);
    // Building the scene may have logged something, and the check for an empty log below needs a
    // clean start.
    logs.Clear();
    MenusService::Show("NoSuchMenu");
    EXPECT_EQ(MenusService::GetMenu("NoSuchMenu"), nullptr);
    EXPECT_TRUE(logs.Lines().empty()) << "an unknown name shows nothing and reports nothing";
    EXPECT_TRUE(events.empty());

    // Asking by type reports a missing template, while asking by an unknown name, as above, stays
    // silent.
    MenusService::Show<NotInSceneMenu>();
    EXPECT_TRUE(logs.Contains("MenusService.ShowWithType: Not find menu template for type = NotInSceneMenu"));
    EXPECT_FALSE(service->IsContains<NotInSceneMenu>());

    struct Case {
        std::string type;
        std::string message;
    };
    // GammaMenu has a template but has not been shown yet. Menus are created on their first show,
    // so it is absent from the map and gets a different message from the empty name.
    for (const Case& c : {Case{"", "MenusService.HideWithType: menuType is null"},
                          Case{"GammaMenu", "MenusService.HideWithType: not find menu in _menusMap"}}) {
        logs.Clear();
        service->HideWithType(c.type);
        EXPECT_TRUE(logs.Contains(c.message)) << c.type;
    }
    EXPECT_TRUE(events.empty()) << "failed hides raise nothing";

    MenusService::Show<GammaMenu>();
    // The object is destroyed behind the service's back, so the map keeps an entry whose menu is
    // gone. That is the third way for a hide to fail, and the frame lets the destruction take
    // effect first.
    engine::Object::Destroy(Instance<GammaMenu>()->GetGameObject());
    Frame();
    logs.Clear();
    service->HideWithType("GammaMenu");
    // The message has two spaces after the colon, and the match needs both.
    EXPECT_TRUE(logs.Contains("MenusService.HideWithType:  menu is null in _menusMap"));
    MenusService::Show<GammaMenu>();
    ASSERT_NE(Instance<GammaMenu>(), nullptr) << "a destroyed menu is created afresh";
    EXPECT_TRUE(Instance<GammaMenu>()->IsShow());
}

TEST_F(MenusServiceTest, TemplateThatBuildsNoMenuIsRefused) {
    MenusData data;
    // The builder adds no component, so the instance has no menu on it. The service must report
    // that and leave no entry behind under the template's name.
    data._menusTemplates = {engine::Prefab("EmptyMenu", [](engine::GameObject&) {})};
    MakeService(std::move(data));
    Frame();
    MenusService::Show("EmptyMenu");
    EXPECT_TRUE(logs.Contains("InstantiateMenu: ERROR template EmptyMenu builds no menu"));
    EXPECT_FALSE(service->IsContains("EmptyMenu"));
}

TEST_F(MenusServiceTest, FreeOperationsWithoutAServiceDoNothing) {
    // No service is made in this test, so each of these calls finds no current one. That also
    // means the service of an earlier test must no longer be current here.
    MenusService::Show("AlphaMenu");
    MenusService::Show<AlphaMenu>();
    MenusService::OnShowMenuRegistr([](BaseMenu*) {}, this);
    EXPECT_EQ(MenusService::GetMenu("AlphaMenu"), nullptr);
    EXPECT_TRUE(logs.Contains("MenusService.Show: no menu service in the scene"));
}

TEST_F(MenusServiceTest, HandlersAreRegisteredAndRemovedByOwner) {
    SetUpScene(false);
    int shows = 0, hides = 0;
    // The owner pointer is the key for removal, since two lambdas cannot be compared. The handlers
    // hold references to local counters, so they must not be called once the test has returned.
    MenusService::OnShowMenuRegistr([&](BaseMenu*) { ++shows; }, this);
    MenusService::OnHideMenuRegistr([&](BaseMenu*) { ++hides; }, this);
    MenusService::Show<GammaMenu>();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
    MenusService::OnShowMenuUnregistr(this);
    MenusService::OnHideMenuUnregistr(this);
    // Handlers still registered would bring shows to 2 and hides to 3, because this show hides
    // both created menus, Gamma and Alpha.
    MenusService::Show<AlphaMenu>();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

// The plain names matter because they are what Show and GetMenu take as strings and what the log
// messages print.
TEST(MenuTypeNameTest, NamespacesAreDropped) {
    EXPECT_EQ(tavik::menus::MenuTypeName<AlphaMenu>(), "AlphaMenu");
    EXPECT_EQ(tavik::menus::MenuTypeName<MenusService>(), "MenusService");
    EXPECT_EQ(tavik::menus::MenuTypeName<int>(), "int");
}

}  // namespace

#include <nlohmann/json.hpp>

#include "app/dump/MenusDump.h"

namespace {

TEST_F(MenusServiceTest, DumpListsShownAndCreatedMenus) {
    nlohmann::json out;
    tavik::menus::WriteMenusDump(out);
    // Without a service the dump leaves the JSON value untouched, so it is still null and not an
    // empty object.
    EXPECT_TRUE(out.is_null()) << "no service yet";
    SetUpScene(false);
    MenusService::Show<AlphaMenu>();
    MenusService::Show<OverlayMenu>();
    MenusService::Show<GammaMenu>();
    // The overlay was created second and hidden by the Gamma show. It now comes back on top of
    // Gamma, so the two are shown together.
    MenusService::Show<OverlayMenu>();
    tavik::menus::WriteMenusDump(out);
    // Creation order was Alpha, Overlay, Gamma, so Overlay precedes Gamma although it was shown
    // last. The created list below is in alphabetical order instead, and the link menus include
    // the bar even though Gamma has hidden it.
    EXPECT_EQ(out["shown"], nlohmann::json({"OverlayMenu", "GammaMenu"})) << "creation order";
    EXPECT_EQ(out["created"], nlohmann::json({"AlphaMenu", "GammaMenu", "OverlayMenu"}));
    EXPECT_EQ(out["linkMenus"], nlohmann::json({"CoinsBar"}));
}

}  // namespace
