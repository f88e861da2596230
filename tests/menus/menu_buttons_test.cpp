/*
 * Presses the menu buttons and checks which menus are on screen afterwards, using two small menus
 * linked to each other by name. Alpha opens Beta and Beta's close button leads back, while Alpha's
 * own close button has no next menu and only hides it. The buttons subscribe when they start, so a
 * frame has to pass between the first show of a menu and a press. The other tests cover a real
 * tap, a button that changes the scene, and a helper that shows a menu with text or a record as
 * its data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenusFixture.h"
#include "app/scenes/LoaderScene.h"
#include "core/persistence/ConfigAsset.h"
#include "core/scenes/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/MenuButtons.h"
#include "menus/MenuHelperEvents.h"

namespace {

using menustest::AlphaMenu;
using menustest::BetaMenu;
using menustest::MenuTemplate;
using tavik::menus::BaseMenu;
using tavik::menus::ButtonCloseMenu;
using tavik::menus::ButtonGotoScene;
using tavik::menus::ButtonOpenMenu;
using tavik::menus::MenuHelperEvents;
using tavik::menus::MenusData;
using tavik::menus::MenusService;

// A minimal record for the helper test. Only its arrival under the base type ConfigAsset is
// checked, not its value.
struct SomeRecord : tavik::ConfigAsset {
    int value = 7;
};

class MenuButtonsTest : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusData data;
        // Alpha carries a close button (no next menu) and a button that opens Beta by name; Beta's
        // close button goes back to Alpha.
        data._menusTemplates = {
            engine::Prefab(
                "AlphaMenu",
                [](engine::GameObject& root) {
                    tavik::menus::look::SetupMenuRoot(root, false);
                    root.AddComponent<AlphaMenu>();
                    ClickTarget(root, "Close")->AddComponent<ButtonCloseMenu>();
                    ClickTarget(root, "OpenBeta")->AddComponent<ButtonOpenMenu>()->SetMenuName("BetaMenu");
                }),
            engine::Prefab(
                "BetaMenu",
                [](engine::GameObject& root) {
                    tavik::menus::look::SetupMenuRoot(root, false);
                    root.AddComponent<BetaMenu>();
                    ClickTarget(root, "Back")->AddComponent<ButtonCloseMenu>()->SetNextMenuName("AlphaMenu");
                }),
        };
        MakeService(std::move(data));
        // Collects the type names of menus hidden through the service, which tells such a hide
        // apart from a menu that was merely switched off.
        service->OnHideMenu.Add([this](BaseMenu* m) { hidden.push_back(m->TypeName()); });
        Frame();
    }

    // A clickable child (a Button with its image) under a nested panel, so the menu is found
    // among the ancestors.
    static engine::GameObject* ClickTarget(engine::GameObject& root, const char* name) {
        // The panel's name is "Panel" plus the button's name, which gives paths such as
        // "PanelClose/Close" in the tests.
        engine::GameObject* panel = engine::GameObject::Create(std::string("Panel") + name, &root);
        engine::GameObject* go = engine::GameObject::Create(name, panel);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        return go;
    }

    // Gives null for a path that does not exist. The tests press the result without a check, so a
    // path must match the names ClickTarget makes.
    engine::Button* ButtonOf(BaseMenu* menu, const char* path) {
        engine::GameObject* go = menu->GetGameObject()->FindByPath(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }

    std::vector<std::string> hidden;
};

TEST_F(MenuButtonsTest, OpenAndCloseButtonsMoveBetweenMenus) {
    MenusService::Show<AlphaMenu>();
    Frame();  // the buttons start and subscribe
    ButtonOf(Instance<AlphaMenu>(), "PanelOpenBeta/OpenBeta")->Press();
    // The animations of the change have to finish before the states of the two menus are compared.
    SettleAnimations();
    ASSERT_NE(Instance<BetaMenu>(), nullptr);
    EXPECT_TRUE(Instance<BetaMenu>()->IsShow());
    EXPECT_FALSE(Instance<AlphaMenu>()->IsShow());

    // Beta was created by the press above, so its close button needs this frame before it can
    // react.
    Frame();
    ButtonOf(Instance<BetaMenu>(), "PanelBack/Back")->Press();
    EXPECT_TRUE(Instance<AlphaMenu>()->IsShow()) << "the next menu is shown";
    EXPECT_FALSE(Instance<BetaMenu>()->IsShow());

    // The moves between the menus have hidden some already. The list is emptied so that the check
    // sees only the next press, which must report Alpha exactly once.
    hidden.clear();
    ButtonOf(Instance<AlphaMenu>(), "PanelClose/Close")->Press();
    EXPECT_FALSE(Instance<AlphaMenu>()->IsShow()) << "no next menu: the containing menu hides";
    EXPECT_EQ(hidden, std::vector<std::string>{"AlphaMenu"}) << "through the service";
    EXPECT_EQ(Instance<AlphaMenu>()
                  ->GetGameObject()
                  ->FindByPath("PanelClose/Close")
                  ->GetComponent<ButtonCloseMenu>()
                  ->ParentMenu(),
              Instance<AlphaMenu>());
}

TEST_F(MenuButtonsTest, RealTapOnAButtonOpensItsMenu) {
    MenusService::Show<AlphaMenu>();
    Frame();
    // The button's default rectangle is 100 x 100 at the canvas centre: (270, 480) on the
    // 540 x 960 window.
    Down(0, {270.f, 480.f});
    // The press is handled in one frame and the release in the next, and the two at the same point
    // make a click.
    Frame();
    Up(0, {270.f, 480.f});
    Frame();
    // Both buttons of Alpha overlap at the centre; the later sibling (OpenBeta) is on top.
    ASSERT_NE(Instance<BetaMenu>(), nullptr);
    EXPECT_TRUE(Instance<BetaMenu>()->IsShow());
}

TEST_F(MenuButtonsTest, GotoSceneStartsASceneChange) {
    // The change goes by way of the loader scene, so that scene is registered along with the
    // target.
    engine.RegisterScene(1, tavik::SceneLoader::SCENE_LOADER_NAME, tavik::BuildLoaderScene);
    engine.RegisterScene(2, "Target", [](engine::Scene& s) { s.CreateRoot("TargetRoot"); });
    engine::GameObject* go = engine::GameObject::Create("Home", canvas);
    go->AddComponent<engine::Button>();
    // The argument 2 is the number under which "Target" was registered above.
    go->AddComponent<ButtonGotoScene>(2);
    Frame();
    go->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(tavik::SceneLoader::IsChanging());
    // The change is spread over frames: it is under way right after the press and finished within
    // these 1.5 seconds, with the target as the active scene.
    Run(1.5f);
    EXPECT_FALSE(tavik::SceneLoader::IsChanging());
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Target");
}

TEST_F(MenuButtonsTest, HelperEventsShowWithTheirData) {
    auto record = std::make_shared<const SomeRecord>();
    struct Case {
        const char* name;
        std::string key, value;
        bool withRecord;
        const char* expectKind;  // "none", "text", "record"
    };
    // An empty key sends no data even when a text and a record are set. With a key, a filled text
    // comes before the record, and with neither of them the data stays empty.
    const Case cases[] = {
        {"no key", "", "ignored", true, "none"},
        {"text wins", "k", "v", true, "text"},
        {"record", "k", "", true, "record"},
        {"neither", "k", "", false, "none"},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Helper", canvas);
        auto* helper = go->AddComponent<MenuHelperEvents>();
        helper->SetMenu(*MenusService::GetMenu("BetaMenu"));
        helper->SetText(c.key, c.value);
        if (c.withRecord) helper->SetSoValue(record);
        helper->ShowMenu();
        // This refers to the menu's own copy of the last data, so it is examined before the next
        // case shows the menu again.
        const tavik::SceneData& data = Instance<BetaMenu>()->lastData;
        // The kind is found by asking for each stored type in turn. The final "other" catches data
        // that is present under a wrong key or type.
        std::string kind = data.empty()                                  ? "none"
                           : tavik::TryGetData<std::string>(data, c.key) ? "text"
                           : tavik::TryGetData<std::shared_ptr<const tavik::ConfigAsset>>(data, c.key)
                               ? "record"
                               : "other";
        EXPECT_EQ(kind, c.expectKind) << c.name;
        EXPECT_TRUE(Instance<BetaMenu>()->IsShow()) << c.name;
        helper->HideMenu();
        // Hiding Beta after each case makes the check that it is shown meaningful in the next one.
        EXPECT_FALSE(Instance<BetaMenu>()->IsShow()) << c.name;
        engine::Object::Destroy(go);
    }
    engine::GameObject* go = engine::GameObject::Create("Empty", canvas);
    // Beta is hidden at this point, so a helper without a menu must leave it hidden and must not
    // crash.
    go->AddComponent<MenuHelperEvents>()->ShowMenu();  // no menu: nothing
    EXPECT_FALSE(Instance<BetaMenu>()->IsShow());
}

}  // namespace
