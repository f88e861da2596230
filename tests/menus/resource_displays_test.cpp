// Resource displays and the fly animation: how many icons a change sends, the counter counting up
// as they arrive and ending on the stored value, flights aiming at a target that moves, timer
// texts, segmented bars and the centred text-with-icon pair.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "MenusFixture.h"
#include "core/localization/LocalizationService.h"
#include "core/persistence/UserData.h"
#include "core/services/ResourcesService.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/GameTimer.h"
#include "menus/FlyResource.h"
#include "menus/ProgressView.h"
#include "menus/ResourceDisplays.h"
#include "menus/type1/CoinBarMenu.h"
#include "support/TestDataFolder.h"

namespace menustest {

using engine::GameObject;
using engine::Vec2;
using tavik::menus::FlyResource;
using tavik::menus::TextResourceValue;

// Gives each test a resources service in which "coin" starts at 100, with its data in a fresh
// folder. A test builds displays under the canvas, changes values through that service and steps
// frames, then reads texts, icons and transforms to see what the player would see. Scene wires the
// usual set of counter, fly controller and source button, and Icons and CounterText read from it.
// Tests that skip Scene leave counter and fly null, so they must not call those two helpers.
class ResourceDisplaysTest : public MenusTest {
protected:
    // The folder is claimed in the initialiser list, so it is in place before the body creates the
    // service and runs Init.
    ResourceDisplaysTest() : folder(testsupport::UseFreshDataFolder("mirrun-resdisplay-")) {
        auto config = std::make_shared<tavik::ResourcesConfig>();
        // The amount of 100 is the baseline for the literal texts further down: adding 30 coins
        // must read "130", and adding 20 must read "120".
        config->ResourcesDouble.push_back({"coin", "pictures/coin.png", 100});
        resources = services->AddComponent<tavik::ResourcesService>();
        resources->SetResourcesConfig(config);
        resources->Init(nullptr, {});
    }
    // The engine shuts down first, while preferences and application state still exist for the
    // objects it tears down. The folder goes last, when nothing in the fixture needs it any more.
    ~ResourceDisplaysTest() override {
        engine.Shutdown();
        engine::Preferences::Reset();
        engine::Application::Reset();
        // With an error code, a file that cannot be removed is reported in ec instead of thrown. A
        // filesystem exception leaving this destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Hangs the new object under the canvas when no parent is given. The position is an anchored
    // one, so tests that compare places ask for WorldPosition instead.
    GameObject* Box(const char* name, Vec2 position, Vec2 size = {100.f, 100.f},
                    GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvas);
        go->GetTransform()->SetSize(size);
        go->GetTransform()->SetAnchoredPosition(position);
        return go;
    }
    // A counter of "coin" at `position` and a fly controller with `animation` aiming at it.
    template <typename Animation>
    Animation* Scene(Vec2 position = {300.f, 800.f}) {
        // The counter's object carries both the Text and the TextResourceValue. CounterText later
        // reaches the text through the counter, so the tests check what is displayed and not the
        // stored number.
        GameObject* counterGo = Box("Counter", position, {200.f, 80.f});
        counterGo->AddComponent<engine::Text>();
        counter = counterGo->AddComponent<TextResourceValue>();
        counter->Init("coin");
        GameObject* layer = Box("Fly", {0.f, 0.f}, {1080.f, 1920.f});
        auto* animation = layer->AddComponent<Animation>();
        fly = layer->AddComponent<FlyResource>();
        fly->SetFlyAnimation(animation);
        fly->SetTemplate(engine::Prefab("Icon", [](GameObject& icon) {
            icon.GetTransform()->SetSize({72.f, 72.f});
            icon.AddComponent<engine::Image>();
            icon.AddComponent<tavik::menus::ImageResourceIcon>();
        }));
        // The destination joins the place to fly to with the counter that takes part in the
        // flight. The counter may be left empty, as the test with two destinations does.
        fly->AddDestination(
            {"coin", engine::Ref<engine::RectTransform>(counterGo->GetTransform()), engine::Ref(counter)});
        // With the default position the flight runs from (-300, -600) to (300, 800), which is 600
        // across and 1400 up. The unequal distances let a test tell the two axes apart.
        source = Box("PrizeButton", {-300.f, -600.f})->GetTransform();
        // The new components go through one frame before the test sends its first change.
        Frame();
        return animation;
    }
    // Collects the icons anew on each call, because they vanish as they land. Don't keep the
    // returned pointers across frames; hold an engine::Ref where an icon must be followed to its
    // end.
    std::vector<tavik::menus::FlyIcon*> Icons() const {
        return fly->GetGameObject()->GetComponentsInChildren<tavik::menus::FlyIcon>(true);
    }
    std::string CounterText() const { return counter->GetText()->GetText(); }

    std::string folder;
    tavik::ResourcesService* resources = nullptr;
    // Null until Scene runs, like fly below. They point at components of scene objects, and the
    // fixture never deletes them itself.
    TextResourceValue* counter = nullptr;
    FlyResource* fly = nullptr;
    engine::RectTransform* source = nullptr;
};

// Sends changes one after another through a single scene, so the coin value builds up from case to
// case while the icon count is checked for each change alone.
TEST_F(ResourceDisplaysTest, AChangeWithASourceFliesOneIconPerWholeUnitUpToTheMaximum) {
    Scene<tavik::menus::FlyAnimationBezier>();
    struct Case {
        const char* id;
        double change;
        bool withSource;
        size_t icons;
    };
    // The fraction is dropped and the count stops at ten: 50 gives 10, 3 gives 3, 10.9 gives 10
    // and 0.5 gives none. Negative and zero changes, a change without a source and a resource
    // without a destination send no icons either.
    const Case cases[] = {
        {"coin", 50, true, 10}, {"coin", 3, true, 3}, {"coin", 10.9, true, 10}, {"coin", 0.5, true, 0},
        {"coin", -5, true, 0},  {"coin", 0, true, 0}, {"coin", 50, false, 0},   {"gem", 50, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.change) +
                     (c.withSource ? "" : " without source"));
        resources->ChangeResource(c.id, c.change, c.withSource ? source : nullptr);
        EXPECT_EQ(Icons().size(), c.icons);
        // The wait also keeps the cases apart: an icon left over from one case would be counted in
        // the next.
        Run(2.f);  // every flight ends and removes its icons
        EXPECT_TRUE(Icons().empty());
    }
    // Amounts that sent no icon must reach the counter too. The coin changes add up to 50 + 3 +
    // 10.9 + 0.5 - 5 + 0 + 50 = 109.4, which on top of the initial 100 makes 209.4.
    EXPECT_EQ(CounterText(), tavik::menus::FormatResourceValue(resources->GetResourceValue("coin", 0)));
    // The same change of 50 that sent ten icons above now sends four, so the limit is read when
    // the change arrives.
    fly->SetMaxCount(4);
    resources->ChangeResource("coin", 50, source);
    EXPECT_EQ(Icons().size(), 4u);
}

// Registers a second place for coins on the other side of the canvas, after the one from Scene.
// Every icon must still aim at the earlier one, so the order of AddDestination calls decides.
TEST_F(ResourceDisplaysTest, IconsFlyToTheFirstDestinationOfTheirResource) {
    Scene<tavik::menus::FlyAnimationBezier>();
    GameObject* later = Box("LaterCounter", {-300.f, 800.f});
    // The empty last member means that no counter belongs to this destination.
    fly->AddDestination({"coin", engine::Ref<engine::RectTransform>(later->GetTransform()), {}});
    resources->ChangeResource("coin", 3, source);
    ASSERT_EQ(Icons().size(), 3u);
    const Vec2 first = counter->GetTransform()->WorldPosition();
    for (tavik::menus::FlyIcon* icon : Icons()) {
        EXPECT_NEAR(icon->TargetPosition().x, first.x, 1e-3f);
        EXPECT_NEAR(icon->TargetPosition().y, first.y, 1e-3f);
    }
}

// Runs the same checks on both animations. The service stores the full amount at once, and the
// counter holds it back until the icons bring it in.
TEST_F(ResourceDisplaysTest, TheCounterCountsUpWithTheArrivingIconsAndEndsOnTheStoredValue) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "bezier" : "firework");
        if (kind == 0)
            Scene<tavik::menus::FlyAnimationBezier>();
        else
            Scene<tavik::menus::FlyAnimationFirework>();
        // Read afresh in each pass because the service outlives the scene: the bezier pass starts
        // at 100 and the firework pass at 150.
        const double before = resources->GetResourceValue("coin", 0);
        resources->ChangeResource("coin", 50, source);
        EXPECT_EQ(resources->GetResourceValue("coin", 0), before + 50) << "stored at once";
        EXPECT_EQ(CounterText(), tavik::menus::FormatResourceValue(before)) << "nothing has arrived yet";
        std::vector<double> shown;
        for (int frame = 0; frame < 150; ++frame) {
            Frame();
            // Parsing the text works because no format is set on this counter, so it shows a bare
            // number.
            shown.push_back(std::stod(CounterText()));
        }
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "never counts down";
        // A single jump from 100 to 150 would also count as sorted. This check demands at least
        // one value strictly between the two.
        EXPECT_GT(std::count_if(shown.begin(), shown.end(),
                                [&](double v) { return v > before && v < before + 50; }),
                  0)
            << "passes through values in between";
        EXPECT_EQ(shown.back(), before + 50);
        EXPECT_TRUE(Icons().empty());
        // Both objects must be gone before the second pass builds its own scene. Otherwise two fly
        // controllers and two counters for "coin" would react to the next change.
        GameObject::Destroy(fly->GetGameObject());
        GameObject::Destroy(counter->GetGameObject());
        Frame();
    }
}

// Thirty coins are on their way when all icons are destroyed early. Their amount must not stay
// withheld: the counter shows 100 + 30 and nothing remains in flight.
TEST_F(ResourceDisplaysTest, IconsRemovedBeforeTheyArriveHandTheirShareBack) {
    Scene<tavik::menus::FlyAnimationBezier>();
    resources->ChangeResource("coin", 30, source);
    Run(0.1f);
    // Icons returns its own vector, which lives until the loop ends, so destroying the objects
    // does not disturb the iteration.
    for (auto* icon : Icons()) GameObject::Destroy(icon->GetGameObject());
    Frame();
    EXPECT_EQ(CounterText(), "130");
    EXPECT_EQ(counter->InFlight(), 0.0);
}

// Uses a single icon, since a change of 1 sends exactly one. The first half checks the path and
// scale halfway, the second half moves the counter while the icon is in the air.
TEST_F(ResourceDisplaysTest, ABezierFlightFollowsItsEasingsAndAMovingTarget) {
    auto* animation = Scene<tavik::menus::FlyAnimationBezier>({300.f, 800.f});
    // The two axes get different curves so that a mix-up would show: halfway in time the icon has
    // covered half of the horizontal way but only a quarter of the vertical one.
    animation->_easeX = engine::Ease::InQuad;  // vertical
    animation->_easeY = engine::Ease::Linear;  // horizontal
    animation->_midScale = {2.f, 2.f};
    resources->ChangeResource("coin", 1, source);
    ASSERT_EQ(Icons().size(), 1u);
    engine::RectTransform* icon = Icons()[0]->GetTransform();
    const Vec2 from = source->WorldPosition();
    const Vec2 to = counter->GetTransform()->WorldPosition();
    // In canvas units the expected point is x = -300 + 600 * 0.5 = 0 and y = -600 + 1400 * 0.25 =
    // -250.
    Run(0.25f);  // half of the 0.5 s flight
    const Vec2 mid = icon->WorldPosition();
    EXPECT_NEAR(mid.x, from.x + (to.x - from.x) * 0.5f, 12.f);
    EXPECT_NEAR(mid.y, from.y + (to.y - from.y) * 0.25f, 12.f) << "InQuad at one half is one quarter";
    EXPECT_GT(icon->LocalScale().x, 1.8f);

    // The counter moves (a resize, say): the icon still lands on it.
    counter->GetTransform()->SetAnchoredPosition({-200.f, 500.f});
    const Vec2 moved = counter->GetTransform()->WorldPosition();
    // The Ref turns false once the transform is destroyed. The raw pointer cannot tell, and
    // reading through it after the landing would touch a dead object.
    const engine::Ref<engine::RectTransform> flying(icon);
    Vec2 last = icon->WorldPosition();
    // The position is taken before each frame, so last ends up as the place the icon had one frame
    // before it was removed. The limit of 40 frames stops the loop if the icon never lands.
    for (int i = 0; i < 40 && flying; ++i) {
        last = flying->WorldPosition();
        Frame();
    }
    EXPECT_FALSE(flying) << "removed on arrival";
    // One frame before it lands: near the moved counter, far from where the counter was.
    EXPECT_LT(std::hypot(last.x - moved.x, last.y - moved.y), 100.f);
    // The old and new places lie 500 across and 300 down from each other, about 583 units. An icon
    // within 100 of the new place is therefore at least 483 from the old one.
    EXPECT_GT(std::hypot(last.x - to.x, last.y - to.y), 400.f);
}

// Stops the clock while the icons are still spread out near the button. Each must be 100 to 240
// units from it, and together they must cover many directions.
TEST_F(ResourceDisplaysTest, TheFireworkSpraysIconsAroundTheSourceBeforeTheyFly) {
    Scene<tavik::menus::FlyAnimationFirework>();
    resources->ChangeResource("coin", 8, source);
    Run(0.34f);
    const Vec2 from = source->WorldPosition();
    std::vector<float> angles;
    for (auto* icon : Icons()) {
        const Vec2 p = icon->GetTransform()->WorldPosition();
        const float distance = std::hypot(p.x - from.x, p.y - from.y);
        EXPECT_GT(distance, 100.f);
        EXPECT_LT(distance, 240.f);
        angles.push_back(std::atan2(p.y - from.y, p.x - from.x));
    }
    // Must stop the test on a wrong count, because front and back below are undefined on an empty
    // vector.
    ASSERT_EQ(angles.size(), 8u);
    std::sort(angles.begin(), angles.end());
    // The angles come from atan2 and lie between -pi and pi. Eight icons at even steps of about
    // 0.79 would span about 5.5, while a spread of 3 is already nearly half a turn.
    EXPECT_GT(angles.back() - angles.front(), 3.f) << "spread all around, not in one direction";
}

// Uses the ready-made fly layer and coin bar instead of Scene. The icons aim at the bar's coin
// picture, while the number beside it is what counts up.
TEST_F(ResourceDisplaysTest, TheCoinBarIsTheSceneDestinationForCoins) {
    FlyResource* layer = tavik::menus::type1::AddFlyResourceLayer(canvas);
    GameObject* bar = tavik::menus::type1::CoinBarMenuTemplate().Instantiate(canvas);
    Frame();
    const auto* destination = layer->GetResourceDestination("coin");
    ASSERT_NE(destination, nullptr);
    auto* barMenu = bar->GetComponent<tavik::menus::type1::CoinBarMenu>();
    EXPECT_EQ(destination->Transform(), barMenu->CoinIcon());
    EXPECT_EQ(barMenu->Value()->GetText()->GetText(), "100");
    // The button is created, kept in source and passed on in one expression. The text must still
    // read "100" right after the call, since the coins have yet to fly.
    resources->ChangeResource("coin", 20, source = Box("Button", {0.f, 0.f})->GetTransform());
    EXPECT_EQ(barMenu->Value()->GetText()->GetText(), "100");
    Run(2.f);
    EXPECT_EQ(barMenu->Value()->GetText()->GetText(), "120");
}

// Follows one counter through its states: no resource yet, plain value, localized format, updates
// by event, and updates switched off.
TEST_F(ResourceDisplaysTest, ResourceTextShowsThePlainValueOrItsLocalizedFormat) {
    auto config = std::make_shared<tavik::LocalizationsConfig>();
    auto english = std::make_shared<tavik::LocalizationData>();
    english->Id = tavik::SystemLanguage::English;
    // The {0} is the place where the value goes, so 3 becomes "x3".
    english->Texts = {{"strTimesX", "x{0}"}};
    config->Add(english);
    auto* localization = services->AddComponent<tavik::LocalizationService>();
    localization->SetConfig(config);
    localization->Init(nullptr, nullptr);

    resources->SetResource("hint", 3.0, true);
    GameObject* go = Box("Hints", {0.f, 0.f});
    auto* text = go->AddComponent<engine::Text>();
    auto* value = go->AddComponent<TextResourceValue>();
    // The counter runs a frame before Init names its resource. It must show zero and must not add
    // an entry to the stored data by looking up an empty name.
    Frame();
    EXPECT_EQ(text->GetText(), "0") << "enabled before it knows its resource";
    for (const tavik::ResourceData& entry : resources->Store().GetUserData().Resources)
        EXPECT_FALSE(entry.Id.empty()) << "a counter without a resource stores no empty-named entry";
    value->Init("hint");
    EXPECT_EQ(text->GetText(), "3");
    value->SetFormat("strTimesX");
    // The format is set first and the text is then rebuilt by an explicit Refresh.
    value->Refresh();
    EXPECT_EQ(text->GetText(), "x3");
    resources->ChangeResource("hint", -1);
    EXPECT_EQ(text->GetText(), "x2") << "follows the update event";
    value->SetUpdateFromEvent(false);
    // The stored value rises from 2 to 7, but the text stays as it was because the counter no
    // longer listens.
    resources->ChangeResource("hint", 5);
    EXPECT_EQ(text->GetText(), "x2");

    struct Case {
        double value;
        const char* text;
    };
    // Whole values carry no decimal point, and large ones neither separators nor an exponent;
    // default stream output would turn 1234567 into 1.23457e+06. Negative zero loses its sign.
    for (const Case& c : {Case{50, "50"}, Case{0.5, "0.5"}, Case{-10, "-10"}, Case{1234567, "1234567"},
                          Case{-0.0, "0"}, Case{2.25, "2.25"}})
        EXPECT_EQ(tavik::menus::FormatResourceValue(c.value), c.text);
}

// Checks the plain formatting function first, then a text that follows a live timer.
TEST_F(ResourceDisplaysTest, TimerTexts) {
    struct Case {
        int seconds;
        bool withZero;
        const char* text;
    };
    // The flag pads only the minutes: 65 seconds are "01:05" with it and "1:05" without. Minutes
    // run past 59 instead of turning into hours, so 3600 gives "60:00", and negative time shows as
    // zero.
    const Case cases[] = {{65, true, "01:05"},  {65, false, "1:05"},    {59, false, "0:59"},
                          {599, false, "9:59"}, {600, false, "10:00"},  {600, true, "10:00"},
                          {0, true, "00:00"},   {3600, false, "60:00"}, {-5, false, "0:00"}};
    for (const Case& c : cases) EXPECT_EQ(tavik::SecondsToText(c.seconds, c.withZero), c.text) << c.seconds;

    // The fraction is cut off, not rounded: 59.9 must show "0:59", where rounding would give
    // "1:00".
    auto timer = std::make_shared<tavik::GameTimer>(59.9f, tavik::TimerType::Decrease,
                                                    tavik::TimerUpdateType::Seconds);
    GameObject* go = Box("Timer", {0.f, 0.f});
    auto* text = go->AddComponent<engine::Text>();
    auto* timerText = go->AddComponent<tavik::menus::TextTimer>();
    timerText->SetWithDoubleZero(false);
    timerText->Init(timer.get(), timer);
    EXPECT_EQ(text->GetText(), "0:59") << "the timer reports when the callback is added";
    // No frame runs before the check, so the timer has to notify the text from within SetSeconds.
    timer->SetSeconds(600.f);
    EXPECT_EQ(text->GetText(), "10:00");
    GameObject::Destroy(go);
    Frame();
    timer->SetSeconds(5.f);  // reaches no destroyed text

    // A round destroyed before its timer text leaves nothing to remove.
    GameObject* second = Box("Timer2", {0.f, 0.f});
    second->AddComponent<engine::Text>();
    auto* secondText = second->AddComponent<tavik::menus::TextTimer>();
    secondText->Init(timer.get(), timer);
    timer.reset();
    GameObject::Destroy(second);
    Frame();
}

// Three segments share a bar 400 units wide. Each edge is stored as an inset from its side of the
// bar, not as a position.
TEST_F(ResourceDisplaysTest, ProgressSegmentsShareTheBarAndSlideToNewValues) {
    GameObject* area = Box("Bar", {0.f, 0.f}, {400.f, 40.f});
    // The template for one segment: a mask over the full bar with a coloured fill inside. Moving
    // the mask's padding is what makes a part of the fill visible.
    engine::Prefab piece("Piece", [](GameObject& root) {
        root.GetTransform()->StretchToParent();
        auto* mask = root.AddComponent<engine::RectMask>();
        GameObject* fill = GameObject::Create("Fill", &root);
        fill->GetTransform()->StretchToParent();
        auto* image = fill->AddComponent<engine::Image>();
        root.AddComponent<tavik::menus::ProgressPieceView>()->Setup(mask, image);
    });
    auto* bar = area->AddComponent<tavik::menus::ProgressView>();
    const engine::Color red = engine::Color::Rgb(0xff0000), gold = engine::Color::Rgb(0xffd000);
    bar->Setup(piece, area->GetTransform(), {red, gold}, {1, 1, 2}, /*initOnStart=*/true);
    Frame();
    ASSERT_EQ(bar->Pieces().size(), 3u);
    struct Edge {
        float left, right;
    };
    // The values 1, 1 and 2 add up to 4, so one unit is 100 wide. The first segment covers 0 to
    // 100 and is inset 300 from the right, the second covers 100 to 200, and the third covers 200
    // to 400.
    const Edge expected[] = {{0.f, 300.f}, {100.f, 200.f}, {200.f, 0.f}};
    for (size_t i = 0; i < 3; ++i) {
        auto* p = bar->Pieces()[i].Get();
        EXPECT_FLOAT_EQ(p->CurrentLeft(), expected[i].left) << i;
        EXPECT_FLOAT_EQ(p->CurrentRight(), expected[i].right) << i;
        EXPECT_FLOAT_EQ(p->GetGameObject()->GetComponent<engine::RectMask>()->padding.right,
                        expected[i].right);
    }
    EXPECT_EQ(bar->Pieces()[2]->GetGameObject()->FindChild("Fill")->GetComponent<engine::Image>()->GetColor(),
              gold)
        << "the last colour repeats";

    // New values move only the targets; the edges slide at 100 units a second.
    bar->Refresh({red, gold}, {1, 3});
    auto* second = bar->Pieces()[1].Get();
    EXPECT_FLOAT_EQ(second->TargetRight(), 0.f);
    EXPECT_FLOAT_EQ(second->CurrentRight(), 200.f);
    Run(0.5f);
    EXPECT_NEAR(second->CurrentRight(), 150.f, 2.f);
    // In all 2.5 seconds have passed, enough for 250 units. The edge had only 200 to go, so it
    // must stop at the target and not run past it.
    Run(2.f);
    EXPECT_FLOAT_EQ(second->CurrentRight(), 0.f) << "lands exactly on the target";
    EXPECT_TRUE(bar->Pieces()[2]->GetGameObject()->ActiveSelf()) << "segments beyond the new count stay";
}

// Lays out ten characters of 5 units, a gap of 10 and an icon of 40, which makes a pair 100 wide
// from -50 to 50.
TEST_F(ResourceDisplaysTest, TextWithIconCentresThePair) {
    struct Case {
        bool textFirst;
        float textX, iconX;
    };
    // With the text first it spans -50 to 0, centre -25, and the icon 10 to 50, centre 30. With
    // the icon first it spans -50 to -10, centre -30, and the text 0 to 50, centre 25.
    for (const Case& c : {Case{true, -25.f, 30.f}, Case{false, 25.f, -30.f}}) {
        GameObject* pair = Box("Pair", {0.f, 0.f}, {300.f, 60.f});
        GameObject* iconGo = Box("Icon", {0.f, 0.f}, {40.f, 40.f}, pair);
        auto* icon = iconGo->AddComponent<engine::Image>();
        GameObject* textGo = Box("Text", {0.f, 0.f}, {10.f, 60.f}, pair);
        auto* text = textGo->AddComponent<engine::Text>();
        text->SetFontSize(10.f);  // the test backend measures 5 units per character
        // The text box starts only 10 units wide. Without wrapping, the characters stay on one
        // line and measure 50.
        text->wrap = false;
        auto* component = pair->AddComponent<tavik::menus::TextWithIcon>();
        component->Setup(icon, text, true, 10.f, c.textFirst);
        component->SetText("0123456789");
        EXPECT_FLOAT_EQ(pair->GetTransform()->Size().x, 100.f);
        EXPECT_FLOAT_EQ(textGo->GetTransform()->Size().x, 50.f);
        EXPECT_FLOAT_EQ(textGo->GetTransform()->AnchoredPosition().x, c.textX);
        EXPECT_FLOAT_EQ(iconGo->GetTransform()->AnchoredPosition().x, c.iconX);
        component->SetIcon("pictures/coin.png");
        EXPECT_EQ(icon->GetSprite().Path(), "pictures/coin.png");
    }
}

// The prize lists coins but no "spin". The first display takes its amount and picture from the
// data, and the second keeps its designed text and logs the id it could not find.
TEST_F(ResourceDisplaysTest, RewardResourceShowsTheConfiguredAmountOrSaysWhatIsMissing) {
    tavik::ResourcePrizeConfig prize;
    prize.Resources = {{"coin", 25}, {"hintBomb", 1}};
    GameObject* go = Box("Reward", {0.f, 0.f});
    GameObject* iconGo = Box("Icon", {0.f, 0.f}, {40.f, 40.f}, go);
    auto* icon = iconGo->AddComponent<engine::Image>();
    auto* text = Box("Value", {0.f, 0.f}, {100.f, 40.f}, go)->AddComponent<engine::Text>();
    text->SetText("as designed");
    // The display gets a pointer to the local prize, which stays alive through the frame below in
    // which the values are checked.
    go->AddComponent<tavik::menus::RewardResource>()->Setup(&prize, "coin", icon, text);
    GameObject* missing = Box("Missing", {0.f, 0.f});
    auto* missingText = missing->AddComponent<engine::Text>();
    missingText->SetText("as designed");
    missing->AddComponent<tavik::menus::RewardResource>()->Setup(&prize, "spin", nullptr, missingText);
    Frame();
    EXPECT_EQ(text->GetText(), "25");
    EXPECT_EQ(icon->GetSprite().Path(), "pictures/coin.png");
    EXPECT_EQ(missingText->GetText(), "as designed");
    EXPECT_TRUE(logs.Contains("RewardResource: Not find RewardResourcesConfig for id = spin"));
}

}  // namespace menustest
