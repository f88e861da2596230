// More games: which games are offered, the weighted pick, store links that only carry plain
// identifiers, the list menu with its "Coming soon" badge through taps, and the endless strip.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MainMenusFixture.h"
#include "engine/ads/AdContent.h"
#include "engine/base/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/type1/MoreGames.h"

namespace {

using tavik::menus::type1::MoreGameCell;
using tavik::menus::type1::MoreGameConfig;
using tavik::menus::type1::MoreGamesConfig;
using tavik::menus::type1::MoreGamesMenu;
using tavik::menus::type1::MoreGamesScroll;

// Builds one list entry from the fields that the offer rules look at. Without `bundle` the
// identifier is a common prefix plus the name, so "alpha" gets the one ending in ".alpha" that the
// tap test later expects in a store link. A test passes `bundle` itself to make an entry the
// running game or to give it an identifier that yields no link.
MoreGameConfig Game(const char* name, bool available, bool soon, int weight, const char* bundle = nullptr) {
    MoreGameConfig g;
    g.Name = name;
    g.BundleIdentifier = bundle ? bundle : std::string("com.tavik.") + name;
    g.Available = available;
    g.ComingSoon = soon;
    g.Weight = weight;
    return g;
}

// Reduces a list to its names in list order, so a single comparison checks both which games are
// present and how they are ordered.
std::vector<std::string> Names(const std::vector<MoreGameConfig>& games) {
    std::vector<std::string> out;
    for (const auto& g : games) out.push_back(g.Name);
    return out;
}

// SetUp builds no menus here. A test first installs its own list with SetShared and then builds
// the menus or the strip that reads it.
class MoreGamesTest : public menustest::MainMenusTest {
protected:
    void SetUp() override {
        // An entry with this bundle identifier counts as the running game. The "self" entries
        // below use it.
        engine::Application::SetIdentifier("com.tavik.mirrun");
        // Links land in `opened` instead of leaving the process, so a test can check both the
        // address and how many were opened.
        engine::Application::SetOpenUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The shared list is static and outlives a test. The test of the shipped list calls Shared()
    // without installing one, so a list left behind here would be read in its place.
    void TearDown() override { MoreGamesConfig::SetShared(nullptr); }
    std::vector<std::string> opened;
};

TEST_F(MoreGamesTest, OfferedGamesAndTheWeightedPick) {
    MoreGamesConfig games;
    // One entry for each rule: two published games with weights 1 and 3, one with weight 0, one
    // only announced, one neither published nor announced, and the running game. The last three
    // have large weights (9, 9 and 50), so a pick that let them in would show up quickly.
    games.Games = {Game("a", true, false, 1),       Game("b", true, false, 3),
                   Game("c", true, false, 0),       Game("soon", false, true, 9),
                   Game("hidden", false, false, 9), Game("self", true, false, 50, "com.tavik.mirrun")};
    EXPECT_EQ(Names(games.GetAvailableGames(false)), (std::vector<std::string>{"a", "b", "c"}));
    // The flag adds announced games. The weight plays no part in this list: "c" with weight 0 is
    // in both results, and the running game is in neither.
    EXPECT_EQ(Names(games.GetAvailableGames(true)), (std::vector<std::string>{"a", "b", "c", "soon"}));
    ASSERT_TRUE(games.GetCurrentGame().has_value());
    EXPECT_EQ(games.GetCurrentGame()->Name, "self");

    // The seed makes the 4000 picks repeatable. With weights 1 and 3 about 1000 should fall on "a"
    // and 3000 on "b", and the tolerance of 0.4 covers the spread around that ratio.
    engine::Random::Shared().Seed(7);
    std::map<std::string, int> picks;
    for (int i = 0; i < 4000; ++i) ++picks[games.GetRandomGame()->Name];
    // count() asks whether the name was ever picked without adding it to the map, which picks["c"]
    // would do.
    EXPECT_EQ(picks.count("c"), 0u) << "weight 0 is never picked";
    EXPECT_EQ(picks.count("soon") + picks.count("self") + picks.count("hidden"), 0u);
    // The cast comes before the division on purpose: in whole numbers 2999 / 1000 would give 2 and
    // miss the range.
    EXPECT_NEAR(static_cast<double>(picks["b"]) / picks["a"], 3.0, 0.4);

    // With no weight to share out, the pick falls back to list order instead of returning nothing.
    // An empty optional comes back once the list itself is empty.
    for (auto& g : games.Games) g.Weight = 0;
    EXPECT_EQ(games.GetRandomGame()->Name, "a") << "all weights 0: the first available game";
    games.Games.clear();
    EXPECT_FALSE(games.GetRandomGame().has_value());
}

TEST_F(MoreGamesTest, StoreLinksCarryOnlyPlainIdentifiers) {
    MoreGameConfig g = Game("x", true, false, 1, "com.tavik.gemwright");
    g.AppIdInAppStore = "6471000002";
    EXPECT_EQ(g.LinkGooglePlay(), "https://play.google.com/store/apps/details?id=com.tavik.gemwright");
    EXPECT_EQ(g.LinkAppStore(), "https://apps.apple.com/ru/app/id6471000002");
    // Here GoToStore follows the Google Play link, although the entry has a valid App Store id as
    // well.
    g.GoToStore();
    EXPECT_EQ(opened, (std::vector<std::string>{g.LinkGooglePlay()}));
    // An identifier that is empty or holds characters such as '&', '/', a space or a quote gives
    // an empty link. It is refused as a whole, not escaped or shortened.
    for (const char* bad : {"", "com.x&id=evil", "com.x/../y", "com x", "com.x\"; rm -rf ~"}) {
        g.BundleIdentifier = bad;
        EXPECT_EQ(g.LinkGooglePlay(), "") << bad;
    }
    // The entry still carries the last bad identifier from the loop, so the count stays at the one
    // link opened before it.
    g.GoToStore();
    EXPECT_EQ(opened.size(), 1u) << "no link, nothing opened";
    // The App Store id has to be digits throughout; one letter at the end already empties the
    // link.
    g.AppIdInAppStore = "12a";
    EXPECT_EQ(g.LinkAppStore(), "");
}

TEST_F(MoreGamesTest, TheShippedListReadsAndBadEntriesAreSkipped) {
    // No list was installed in this test, so Shared() supplies the game's own one.
    std::shared_ptr<const MoreGamesConfig> shipped = MoreGamesConfig::Shared();
    EXPECT_GE(shipped->Games.size(), 4u);
    EXPECT_FALSE(shipped->GetAvailableGames(true).empty());
    bool soon = false;
    for (const auto& g : shipped->Games) soon = soon || g.ComingSoon;
    EXPECT_TRUE(soon) << "one game is announced";

    // Of the five entries the first and the last survive. "two" shows that a name alone is enough,
    // the number 5 that the name must be a string. A bad entry is dropped by itself and its
    // neighbours stay.
    MoreGamesConfig parsed = MoreGamesConfig::Parse(
        R"({"Games": [{"Name": "ok", "Available": true, "Weight": 2}, {"Name": 5}, "x", {"Weight": -1}, {"Name": "two"}]})",
        "test");
    EXPECT_EQ(Names(parsed.Games), (std::vector<std::string>{"ok", "two"}));
    // A root that is not an object and text that breaks off both give an empty list, so a caller
    // needs no separate error path.
    EXPECT_TRUE(MoreGamesConfig::Parse("[1,2]", "test").Games.empty());
    EXPECT_TRUE(MoreGamesConfig::Parse("{", "test").Games.empty());
}

TEST_F(MoreGamesTest, TheMenuListsOtherGamesAndAnswersTaps) {
    auto list = std::make_shared<MoreGamesConfig>();
    // "later" has weight 0 and must still be listed: the weight steers the random pick, not the
    // menu.
    list->Games = {Game("self", true, false, 1, "com.tavik.mirrun"), Game("alpha", true, false, 1),
                   Game("later", false, true, 0), Game("off", false, false, 1)};
    MoreGamesConfig::SetShared(list);
    BuildMainMenus();
    Open("MoreGamesMenu");
    const auto& cells = Menu<MoreGamesMenu>()->Cells();
    // The indexing below needs both cells, hence ASSERT and not EXPECT.
    ASSERT_EQ(cells.size(), 2u) << "the running game and unpublished games are left out";
    EXPECT_EQ(cells[0]->Config()->Name, "alpha");
    EXPECT_EQ(cells[1]->Config()->Name, "later");
    // The badge and the store line exclude each other: a published game shows "Store", an
    // announced one "ComingSoon".
    EXPECT_FALSE(cells[0]->GetGameObject()->FindByPath("ComingSoon")->ActiveSelf());
    EXPECT_TRUE(cells[1]->GetGameObject()->FindByPath("ComingSoon")->ActiveSelf());
    EXPECT_TRUE(cells[0]->GetGameObject()->FindByPath("Store")->ActiveSelf());
    EXPECT_FALSE(cells[1]->GetGameObject()->FindByPath("Store")->ActiveSelf()) << "no store line for it";
    EXPECT_EQ(cells[0]->GetGameObject()->FindByPath("Title")->GetComponent<engine::Text>()->GetText(),
              "alpha");

    Tap(cells[0]->GetGameObject());
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tavik.alpha"}));
    // The announced game answers with a message and opens no link, so the count stays at the one
    // from the first cell.
    Tap(cells[1]->GetGameObject());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(IsShown("TextMessageMenu"));
    EXPECT_EQ(At("TextMessageMenu", "Panel/Text")->GetComponent<engine::Text>()->GetText(),
              localization->GetStrById("Coming soon"));

    Menu<MoreGamesMenu>()->ClickBackButton();
    EXPECT_TRUE(IsShown("MainMenu"));
}

// The main menu's button shows the icon of the game it picked, not its fixed glyph.
TEST_F(MoreGamesTest, TheMainMenuButtonShowsThePickedGamesIcon) {
    // With a single published game the weighted pick has one possible result, so no seed is
    // needed.
    auto list = std::make_shared<MoreGamesConfig>();
    list->Games = {Game("alpha", true, false, 1)};
    list->Games[0].Icon = "pictures/more_alpha.png";
    MoreGamesConfig::SetShared(list);
    BuildMainMenus();
    Open("MainMenu");
    engine::GameObject* button = At("MainMenu", "Content/Row/MoreGamesButton/Button");
    ASSERT_NE(button, nullptr);
    auto* offer = button->GetComponent<tavik::menus::type1::MoreGamesButton>();
    ASSERT_NE(offer, nullptr);
    // The button keeps its pick as an optional, so make sure there is one before judging the icon.
    ASSERT_TRUE(offer->Config().has_value());
    EXPECT_EQ(button->FindByPath("Icon")->GetComponent<engine::Image>()->GetSprite().Path(),
              "pictures/more_alpha.png");
}

TEST_F(MoreGamesTest, TheStripMovesItsFirstCellBehindTheLast) {
    auto list = std::make_shared<MoreGamesConfig>();
    list->Games = {Game("a", true, false, 1), Game("b", true, false, 1), Game("c", false, true, 1)};
    MoreGamesConfig::SetShared(list);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* strip = engine::GameObject::Create("Strip", canvas);
    engine::GameObject* row = engine::GameObject::Create("Row", strip);
    // Anchors and pivots on the left edge, here and in the cell prefab, make AnchoredPosition().x
    // the position of a left edge. The numbers below rely on that.
    row->GetTransform()->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    row->GetTransform()->SetPivot({0.f, 0.5f});
    engine::Prefab cell("Cell", [](engine::GameObject& c) {
        c.GetTransform()->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        c.GetTransform()->SetPivot({0.f, 0.5f});
        c.GetTransform()->SetSize({100.f, 100.f});
        c.AddComponent<MoreGameCell>();
    });
    auto* scroll = strip->AddComponent<MoreGamesScroll>();
    scroll->SetParts(row->GetTransform(), cell);
    scroll->_speed = 60.f;  // one unit per frame
    Frame();
    auto offsets = [&] {
        std::vector<float> out;
        for (const auto& c : scroll->Cells()) out.push_back(c->AnchoredPosition().x);
        return out;
    };
    ASSERT_EQ(scroll->Cells().size(), 3u);
    // Cells are 100 wide with a gap of 10, also before the first one, so each starts 110 after the
    // one before: 10, 120, 230.
    EXPECT_EQ(offsets()[0], 10.f);
    EXPECT_EQ(offsets()[1], 120.f);
    EXPECT_EQ(offsets()[2], 230.f);
    // The first cell's right edge (10 + 100) passes 0 once the row has moved more than 110 left.
    while (row->GetTransform()->AnchoredPosition().x > -110.f + 0.5f) Frame();
    // The loop ends with the row at about -110; its half unit of slack absorbs rounding. The first
    // cell's right edge is then at about 0 and has not passed it, so the order must still be the
    // old one.
    EXPECT_EQ(offsets()[0], 10.f) << "not before";
    Frames(2);
    // The moved cell lands 110 behind the last, at 230 + 110 = 340, and goes to the end of
    // Cells(). The other two keep their offsets, since it is the row that moves.
    EXPECT_EQ(offsets(), (std::vector<float>{120.f, 230.f, 340.f}));
}

TEST_F(MoreGamesTest, TheStripRepeatsTheGamesUntilItIsFull) {
    auto list = std::make_shared<MoreGamesConfig>();
    list->Games = {Game("a", true, false, 1), Game("b", true, false, 1)};
    MoreGamesConfig::SetShared(list);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* strip = engine::GameObject::Create("Strip", canvas);
    // The width decides how often the games repeat: the fifth cell, at 10 + 4 * 110 = 450, still
    // lies within 500, so a sixth follows at 560.
    strip->GetTransform()->SetSize({500.f, 120.f});
    engine::GameObject* row = engine::GameObject::Create("Row", strip);
    engine::Prefab cell("Cell", [](engine::GameObject& c) {
        c.GetTransform()->SetSize({100.f, 100.f});
        c.AddComponent<MoreGameCell>();
    });
    auto* scroll = strip->AddComponent<MoreGamesScroll>();
    scroll->SetParts(row->GetTransform(), cell);
    Frame();
    // 10, 120, ..., 560: the last starts past the strip's right edge, ready to come in.
    ASSERT_EQ(scroll->Cells().size(), 6u);
    EXPECT_EQ(scroll->Cells().back()->AnchoredPosition().x, 560.f);
    std::vector<std::string> names;
    for (const auto& c : scroll->Cells()) names.push_back(c->GetComponent<MoreGameCell>()->Config()->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"})) << "in the list's order";
}

}  // namespace

namespace {

// The games the simulated network advertises: the published ones (not the running game, not an
// announced one, not one without a store link), each with its line in the player's language.
TEST_F(MoreGamesTest, HouseAdvertisementsAreThePublishedGamesWithTheirLines) {
    auto list = std::make_shared<MoreGamesConfig>();
    MoreGameConfig lined = Game("Gemwright", true, false, 1);
    lined.Icon = "pictures/game_gemwright.png";
    lined.Line = "strLineGemwright";
    // "odd" is published, but the spaces in its identifier leave it without a store link, so it
    // drops out together with the announced and the running game. "Plain" has neither icon nor
    // line and still stays in.
    list->Games = {lined, Game("Plain", true, false, 1), Game("soon", false, true, 1),
                   Game("self", true, false, 1, "com.tavik.mirrun"),
                   Game("odd", true, false, 1, "not a name")};
    MoreGamesConfig::SetShared(list);
    const auto houseAds = tavik::menus::type1::HouseAds();
    ASSERT_EQ(houseAds.size(), 2u);
    EXPECT_EQ(houseAds[0].name, "Gemwright");
    EXPECT_EQ(houseAds[0].icon, "pictures/game_gemwright.png");
    // `Line` holds a localization key; the advertisement carries the text found for it.
    EXPECT_EQ(houseAds[0].line.text, "Cut and match sparkling gems");
    EXPECT_EQ(houseAds[0].link, lined.LinkGooglePlay());
    EXPECT_EQ(houseAds[1].line.text, "Free in the store") << "a game without a line of its own";
    // The text is looked up when HouseAds() is called, so the test calls it again after the change
    // instead of reading the list it already holds.
    localization->ChangeLanguage(tavik::SystemLanguage::German);
    EXPECT_EQ(tavik::menus::type1::HouseAds()[0].line.text, "Schleife und kombiniere funkelnde Edelsteine");
}

}  // namespace
