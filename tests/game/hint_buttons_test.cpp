// Hint buttons in a test round that offers hints: counts per round, payment with owned hints,
// coins or an advertisement, failure reasons, the badge and price tag following the owned count,
// the touch lock, and the select-then-tap flow of a hint that needs a place (paid only after it
// acted). Presses go through pointer events.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameFlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/HintButtons.h"
#include "menus/ResourceDisplays.h"

namespace {

using tavik::ButtonHint;
using tavik::HintPriceType;
using tavik::HintSO;

// A hint that acts at once. runs counts attempts, including those that report failure, so a test
// can tell a hint that was not reached from one that ran and did not act.
class TestHint final : public tavik::Hint {
public:
    explicit TestHint(std::string name) : _name(std::move(name)) {}
    std::string_view ClassName() const override { return _name; }
    bool Run(tavik::Game&) override {
        ++runs;
        return succeeds;
    }
    int runs = 0;
    bool succeeds = true;

private:
    std::string _name;
};

// Acts on any place with x >= 0.
class PlaceHint final : public tavik::Hint {
public:
    std::string_view ClassName() const override { return "PlaceHint"; }
    // A targeted hint acts through RunAt, so the untargeted call reports that nothing happened.
    bool Run(tavik::Game&) override { return false; }
    bool NeedsTarget() const override { return true; }
    bool RunAt(tavik::Game&, engine::Vec2Int place) override {
        places.push_back(place);
        return place.x >= 0;
    }
    // Holds every place offered, refused ones included, so an empty list proves that RunAt was not
    // reached.
    std::vector<engine::Vec2Int> places;
};

class HintGame final : public tavik::Game {
public:
    // The call sits in this constructor because a virtual call from the base constructor would not
    // reach this override. The member initializers have run by then, so made and place are ready
    // for InitHints.
    HintGame() { InitHints(); }
    // The same objects as in _hints, kept under their own type so that tests can read runs and set
    // succeeds. Index 0 is CoinHint and 1 is AdHint.
    std::vector<std::shared_ptr<TestHint>> made;
    std::shared_ptr<PlaceHint> place = std::make_shared<PlaceHint>();
    void End() { EndGame(tavik::GameStateType::Lose, tavik::GameEndReasonType::LeftSteps); }
    // Clears the round's count only. A button picks the change up at its next Init.
    void ForgetUses(const char* name) { SetHintUses(name, 0); }

protected:
    void InitHints() override {
        _hints = std::make_unique<std::vector<std::shared_ptr<tavik::Hint>>>();
        for (const char* name : {"CoinHint", "AdHint"}) {
            made.push_back(std::make_shared<TestHint>(name));
            _hints->push_back(made.back());
        }
        _hints->push_back(place);
    }
};

class HintGameView final : public tavik::GameView {
public:
    // The cast holds because InitWithLevelNumber below sets nothing but a HintGame.
    HintGame* Round() const { return static_cast<HintGame*>(GetGame()); }

protected:
    void InitWithLevelNumber(const tavik::GameParams&) override { SetGame(std::make_shared<HintGame>()); }
};

// resource is the key under which owned hints are stored, logic must equal the ClassName of a hint
// in the round, and count is the number of uses allowed per round.
std::shared_ptr<HintSO> MakeHint(const char* resource, const char* logic, HintPriceType price, int32_t coins,
                                 int32_t count) {
    auto h = std::make_shared<HintSO>();
    h->ResourceId = resource;
    h->LogicClass = logic;
    h->PriceType = price;
    h->Price = coins;
    h->CountInOneGame = count;
    return h;
}

// The text and the component that fills it share one object, which is where TextOf looks for the
// Text.
tavik::menus::TextResourceValue* AddCountText(engine::GameObject* go) {
    go->AddComponent<engine::Text>();
    return go->AddComponent<tavik::menus::TextResourceValue>();
}

// One hint button: badge with the owned count, price tag with the price, advertisement mark.
engine::Prefab ButtonTemplate() {
    // The lambda builds the button's contents on the object it is given. The child names matter,
    // since Shown and TextOf find the parts by them.
    return engine::Prefab("HintButton", [](engine::GameObject& b) {
        b.GetTransform()->SetSize({200.f, 200.f});
        auto* le = b.AddComponent<engine::LayoutElement>();
        le->preferredWidth = le->minWidth = 200.f;
        le->preferredHeight = le->minHeight = 200.f;
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>();
        auto* group = b.AddComponent<engine::CanvasGroup>();
        // Captures b by reference, which is fine because it is called only while the builder runs.
        auto part = [&b](const char* name) { return engine::GameObject::Create(name, &b); };
        engine::GameObject* count = part("Count");
        engine::GameObject* price = part("Price");
        engine::GameObject* reward = part("Reward");
        engine::GameObject* icon = part("Icon");
        b.AddComponent<ButtonHint>()->SetParts(ButtonHint::Parts{
            .rewardParent = reward,
            .priceParent = price,
            .countParent = count,
            .canvasGroup = group,
            .countText = AddCountText(count),
            .priceText = price->AddComponent<engine::Text>(),
            .iconImage = icon->AddComponent<engine::Image>(),
        });
    });
}

class HintButtonsTest : public gametest::GameFlowTest {
protected:
    void SetUp() override {
        coinHint = MakeHint("hintCoin", "CoinHint", HintPriceType::Coins, 100, 2);
        adHint = MakeHint("hintAd", "AdHint", HintPriceType::Ad, 0, 1);
        placeHint = MakeHint("hintPlace", "PlaceHint", HintPriceType::Coins, 150, 2);
        // The order here fixes the button order that Coin(), Ad() and Place() index: 0, 1 and 2.
        config->Hints = {coinHint, adHint, placeHint};
        engine::GameObject* canvas = engine::GameObject::Create("RoundCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* viewGo = engine::GameObject::Create("GameView", canvas);
        viewGo->GetTransform()->StretchToParent();
        auto* params = viewGo->AddComponent<tavik::SceneParams>();
        viewGo->AddComponent<engine::CanvasGroup>();
        // Buttons() looks this object up by the name Hints, so the two must change together.
        engine::GameObject* row = engine::GameObject::Create("Hints", viewGo);
        // Wide enough for three buttons and two gaps: 3 * 200 + 2 * 40 = 680 units of 800.
        row->GetTransform()->SetSize({800.f, 220.f});
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 40.f;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        row->AddComponent<tavik::HintsView>()->SetButtonTemplate(ButtonTemplate());
        hintView = viewGo->AddComponent<HintGameView>();
        // The view gets the configuration with the hints before the scene data names the level to
        // play.
        hintView->SetGameConfig(config);
        params->SetData(tavik::SceneData{
            {"gameParams", tavik::GameParams(1, tavik::OrderAssetType::Levels, std::nullopt)}});
        Frame();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the indexed accessors
        // are not used on a shorter list.
        ASSERT_EQ(Buttons().size(), 3u);
    }

    const std::vector<engine::Ref<ButtonHint>>& Buttons() {
        return hintView->GetGameObject()->FindByPath("Hints")->GetComponent<tavik::HintsView>()->Buttons();
    }
    ButtonHint* Coin() { return Buttons()[0].Get(); }
    ButtonHint* Ad() { return Buttons()[1].Get(); }
    ButtonHint* Place() { return Buttons()[2].Get(); }
    HintGame* Round() { return hintView->Round(); }
    TestHint* Logic(size_t i) { return hintView->Round()->made[i].get(); }
    // Sends a press and a release in separate frames to the middle of the button. World bounds are
    // in canvas units and pointers in pixels, hence the second factor 0.5, the canvas scale of the
    // 540 x 960 test window: a centre at (540, 960) is pressed at (270, 480). Another window size
    // or reference resolution would need another factor.
    void Tap(ButtonHint* b) {
        engine::Rect r = b->GetTransform()->WorldBounds();
        engine::Vec2 p{(r.x + r.w * 0.5f) * 0.5f, (r.y + r.h * 0.5f) * 0.5f};
        Down(0, p);
        Frame();
        Up(0, p);
        Frame();
    }
    // Reads the part's own active flag, whatever the state of its parents.
    static bool Shown(ButtonHint* b, const char* part) {
        return b->GetGameObject()->FindByPath(part)->ActiveSelf();
    }
    static std::string TextOf(ButtonHint* b, const char* part) {
        return b->GetGameObject()->FindByPath(part)->GetComponent<engine::Text>()->GetText();
    }
    // Records the button's failure reasons in failures.back().
    void Failures(ButtonHint* b) {
        // Shared by the handler and the fixture, so the list stays valid for whichever of them
        // lives longer. Each call adds a separate list.
        auto list = std::make_shared<std::vector<ButtonHint::FailReason>>();
        b->OnUseHintFail.Add([list](const ButtonHint::HintEventData& d) { list->push_back(d.Reason); }, this);
        failures.push_back(list);
    }

    std::shared_ptr<HintSO> coinHint, adHint, placeHint;
    HintGameView* hintView = nullptr;
    std::vector<std::shared_ptr<std::vector<ButtonHint::FailReason>>> failures;
};

// One owned hint and exactly 100 coins pay for the two allowed uses, in that order. The badge is
// checked right after the resource changes, with no frame between, so it must follow the change
// itself.
TEST_F(HintButtonsTest, OwnedHintsFirstThenCoinsAndTwoUsesPerRound) {
    resources->SetResource("hintCoin", 1.0);
    resources->SetResource("coin", 100.0);
    Failures(Coin());
    ButtonHint* b = Coin();
    EXPECT_TRUE(Shown(b, "Count"));
    EXPECT_EQ(TextOf(b, "Count"), "1");
    EXPECT_FALSE(Shown(b, "Price"));

    Tap(b);  // an owned hint: the coins stay
    EXPECT_EQ(Logic(0)->runs, 1);
    EXPECT_EQ(resources->GetResourceValueInt("hintCoin", -1), 0);
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 100);
    EXPECT_FALSE(Shown(b, "Count")) << "none owned any more: the price tag instead";
    EXPECT_TRUE(Shown(b, "Price"));
    EXPECT_EQ(TextOf(b, "Price"), "100");

    Tap(b);  // exactly the price in coins
    EXPECT_EQ(Logic(0)->runs, 2);
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 0);
    EXPECT_EQ(b->CountAvailable(), 0);
    EXPECT_FALSE(b->IsEnabled()) << "two uses per round";
    EXPECT_FALSE(b->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FLOAT_EQ(b->GetComponent<engine::CanvasGroup>()->GetAlpha(), 0.5f);
    // Coins are plentiful again, so only the used-up allowance can stop the third tap. The empty
    // failure list shows that a disabled button gives no reason.
    resources->SetResource("coin", 500.0);
    Tap(b);
    EXPECT_EQ(Logic(0)->runs, 2);
    EXPECT_TRUE(failures.front()->empty());
}

// The round counts every hint that acted; buttons made for a round that already used some (a
// continued stored round) have only the rest of the allowance.
TEST_F(HintButtonsTest, UsesTheRoundHadCountAgainstTheAllowance) {
    resources->SetResource("coin", 1000.0);
    Tap(Coin());
    EXPECT_EQ(Round()->HintUses("CoinHint"), 1);
    // From here UseHint is called on the round directly, past the button and its payment.
    Logic(0)->succeeds = false;
    EXPECT_FALSE(Round()->UseHint("CoinHint"));
    EXPECT_EQ(Round()->HintUses("CoinHint"), 1) << "a hint that did not act is not a use";
    Round()->SetCurrentHint("PlaceHint");
    EXPECT_FALSE(Round()->UseCurrentHintAt({-1, 0}));
    // Works without selecting again: the refused place just before left the hint current.
    EXPECT_TRUE(Round()->UseCurrentHintAt({2, 0}));
    EXPECT_EQ(Round()->HintUses("PlaceHint"), 1);
    EXPECT_EQ(Round()->HintUses("AdHint"), 0);

    // Init reads the round's counts afresh, and what is left is the allowance minus the uses: 2 -
    // 1 = 1 for the coin and place hints, 1 - 0 = 1 for the advertisement hint.
    Coin()->Init(coinHint, Round());
    Place()->Init(placeHint, Round());
    Ad()->Init(adHint, Round());
    EXPECT_EQ(Coin()->CountAvailable(), 1);
    EXPECT_EQ(Place()->CountAvailable(), 1);
    EXPECT_EQ(Ad()->CountAvailable(), 1);
    // Uses the hint through the round, so no advertisement is involved; the next Init then finds 1
    // - 1 = 0.
    Round()->UseHint("AdHint");
    Ad()->Init(adHint, Round());
    EXPECT_EQ(Ad()->CountAvailable(), 0);
    EXPECT_FALSE(Ad()->IsEnabled());
}

TEST_F(HintButtonsTest, TooFewCoinsOrAFailedHintPayNothing) {
    resources->SetResource("hintCoin", 0.0);
    // One coin below the price of 100, with no owned hint to fall back on.
    resources->SetResource("coin", 99.0);
    Failures(Coin());
    Tap(Coin());
    EXPECT_EQ(Logic(0)->runs, 0);
    EXPECT_EQ(*failures.front(), std::vector<ButtonHint::FailReason>{ButtonHint::FailReason::NoCoins});
    EXPECT_TRUE(logs.Contains("Fail use hint = NoCoins"));
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 99);

    // Now the price is covered, so the unchanged balance can only come from the hint reporting
    // failure. The attempt does not use up the allowance either.
    resources->SetResource("coin", 300.0);
    Logic(0)->succeeds = false;
    Tap(Coin());
    EXPECT_EQ(Logic(0)->runs, 1);
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 300) << "paid only after a successful use";
    EXPECT_EQ(Coin()->CountAvailable(), 2);
}

TEST_F(HintButtonsTest, AdvertisementHintsNeedACompletedAdvertisement) {
    resources->SetResource("hintAd", 4.0);  // owned hints play no part for this price type
    Failures(Ad());
    ASSERT_TRUE(ads->IsRewardAvailable());
    Tap(Ad());
    ASSERT_TRUE(engine::AdSimulator::IsFullScreenShowing());
    EXPECT_EQ(Logic(1)->runs, 0) << "not before the advertisement is completed";
    // Outlasts the 2 s rewarded countdown that the fixture sets. The reward is earned by then, but
    // the hint has to wait for the close.
    Run(2.2f);
    EXPECT_EQ(Logic(1)->runs, 0) << "earned, but the advertisement is still on screen";
    engine::AdSimulator::PressClose();
    Frame();
    Frame();
    EXPECT_EQ(Logic(1)->runs, 1) << "used once it has closed";
    EXPECT_EQ(resources->GetResourceValueInt("hintAd", -1), 4);
    EXPECT_FALSE(Ad()->IsEnabled()) << "one use per round";

    // Without an advertisement: NoAds, and nothing runs.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Without this the allowance would still be used up (1 - 1 = 0), and the disabled button would
    // ignore the tap instead of reporting NoAds.
    Round()->ForgetUses("AdHint");  // a fresh count, as in a new round
    Ad()->Init(adHint, hintView->GetGame());
    ASSERT_FALSE(ads->IsRewardAvailable());
    Tap(Ad());
    // The handler added before the first tap is still attached after Init, and the single entry
    // shows that the successful use reported no failure.
    EXPECT_EQ(*failures.front(), std::vector<ButtonHint::FailReason>{ButtonHint::FailReason::NoAds});
    EXPECT_EQ(Logic(1)->runs, 1);
}

TEST_F(HintButtonsTest, BadgeFollowsTheOwnedCountAndTheTouchLockDisables) {
    resources->SetResource("hintCoin", 0.0);
    ButtonHint* b = Coin();
    EXPECT_FALSE(Shown(b, "Count"));
    EXPECT_TRUE(Shown(b, "Price"));
    EXPECT_FALSE(Shown(b, "Reward"));
    EXPECT_FALSE(Shown(Ad(), "Reward") && Shown(Ad(), "Count")) << "mark and badge never together";
    // Adds to the stored value, 0 + 2 = 2, and the badge must replace the price tag without a
    // frame.
    resources->ChangeResource("hintCoin", 2.0);  // bought elsewhere
    EXPECT_TRUE(Shown(b, "Count"));
    EXPECT_FALSE(Shown(b, "Price"));
    EXPECT_EQ(TextOf(b, "Count"), "2");

    (void)hintView->GetGame()->LockedTouch(true);
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_FALSE(b->GetComponent<engine::Button>()->IsInteractable());
    // Two owned hints and ample coins rule out payment as the reason why the tap does nothing.
    resources->SetResource("coin", 1000.0);
    Tap(b);
    EXPECT_EQ(Logic(0)->runs, 0) << "a press while touch is locked does nothing";
    (void)hintView->GetGame()->LockedTouch(false);
    EXPECT_TRUE(b->IsEnabled());
}

// The round knows CoinHint, AdHint and PlaceHint, so the logic class named here finds no match.
// The button is built by hand without SetParts, so Init must also manage without badge, price tag
// and icon.
TEST_F(HintButtonsTest, AHintTheRoundLacksStaysDisabled) {
    engine::GameObject* one = engine::GameObject::Create("One", hintView->GetGameObject());
    one->AddComponent<engine::Image>();
    one->AddComponent<engine::Button>();
    one->AddComponent<engine::CanvasGroup>();
    auto* button = one->AddComponent<ButtonHint>();
    auto* oneView = one->AddComponent<tavik::OneHintView>();
    oneView->SetHintSo(MakeHint("hintX", "MissingHint", HintPriceType::Coins, 1, 3));
    oneView->Init(hintView->GetGame());
    // The allowance is still reported in full: having uses left and being enabled are separate
    // conditions.
    EXPECT_EQ(button->CountAvailable(), 3);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FLOAT_EQ(one->GetComponent<engine::CanvasGroup>()->GetAlpha(), 0.5f);
}

}  // namespace

namespace {

// Follows one owned hint and 400 coins through two uses. The first takes the owned hint, the
// second 150 coins, leaving 250, and each payment comes when RunAt reports success, not at the
// tap.
TEST_F(HintButtonsTest, APlaceHintIsSelectedByTheClickAndPaidWhenItActed) {
    resources->SetResource("hintPlace", 1.0);
    resources->SetResource("coin", 400.0);
    ButtonHint* b = Place();
    Tap(b);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(Round()->CurrentHint(), Round()->place.get());
    EXPECT_TRUE(Round()->place->places.empty()) << "nothing acts before the place is chosen";
    EXPECT_EQ(resources->GetResourceValueInt("hintPlace", -1), 1) << "nothing paid at the selection";

    // A refused place keeps the selection, so the player can try another without tapping the
    // button again.
    EXPECT_FALSE(Round()->UseCurrentHintAt({-1, 0})) << "a place it cannot act on";
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(resources->GetResourceValueInt("hintPlace", -1), 1);
    EXPECT_EQ(b->CountAvailable(), 2);

    EXPECT_TRUE(Round()->UseCurrentHintAt({3, 4}));
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(resources->GetResourceValueInt("hintPlace", -1), 0) << "the owned hint, after it acted";
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 400);
    EXPECT_EQ(b->CountAvailable(), 1);

    Tap(b);  // none owned now: coins, again only after the act
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 400);
    EXPECT_TRUE(Round()->UseCurrentHintAt({1, 1}));
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 250);
    EXPECT_EQ(b->CountAvailable(), 0);
    EXPECT_FALSE(b->IsEnabled()) << "two uses per round";
    Tap(b);
    EXPECT_FALSE(b->IsSelected());
    // The refused (-1, 0) plus the two places that worked. The last tap added none.
    EXPECT_EQ(Round()->place->places.size(), 3u);
}

TEST_F(HintButtonsTest, CancellingAPlaceHintPaysNothing) {
    resources->SetResource("hintPlace", 0.0);
    // One coin short of the price of 150. The means to pay are checked at the tap, before any
    // selection.
    resources->SetResource("coin", 149.0);
    Failures(Place());
    ButtonHint* b = Place();
    Tap(b);
    EXPECT_FALSE(b->IsSelected()) << "a hint the player cannot pay for is not selected";
    EXPECT_EQ(*failures.front(), std::vector<ButtonHint::FailReason>{ButtonHint::FailReason::NoCoins});

    resources->SetResource("coin", 150.0);
    // Every way out of the selection: a second tap, a selection cleared by the round (the back
    // key), another hint selected, and the end of the round.
    Tap(b);
    ASSERT_TRUE(b->IsSelected());
    Tap(b);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(Round()->CurrentHint(), nullptr);
    Tap(b);
    // An empty name clears the round's current hint, and the button must notice although it was
    // not tapped.
    Round()->SetCurrentHint({});
    EXPECT_FALSE(b->IsSelected());
    Tap(b);
    Round()->SetCurrentHint("CoinHint");
    EXPECT_FALSE(b->IsSelected());
    // CoinHint is still current from the step above, so this tap also shows that a place hint can
    // take over the selection.
    Tap(b);
    ASSERT_TRUE(b->IsSelected());
    Round()->End();
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(Round()->UseCurrentHintAt({1, 1}));
    // Gives the button some frames to react to the end of the round before its state is read.
    Run(0.1f);
    EXPECT_FALSE(b->IsEnabled()) << "an ended round";
    EXPECT_FALSE(b->GetComponent<engine::Button>()->IsInteractable());

    EXPECT_TRUE(Round()->place->places.empty());
    // The balance is unchanged after all the cancelled selections, and the allowance is still the
    // full 2.
    EXPECT_EQ(resources->GetResourceValueInt("coin", -1), 150);
    EXPECT_EQ(b->CountAvailable(), 2);
}

TEST_F(HintButtonsTest, TheTouchLockPutsAPlaceHintDownUnpaid) {
    resources->SetResource("hintPlace", 2.0);
    ButtonHint* b = Place();
    Tap(b);
    ASSERT_TRUE(b->IsSelected());
    (void)Round()->LockedTouch(true);
    // The selection is checked after a frame in which the button can react to the lock.
    Frame();
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(b->GetComponent<engine::Button>()->IsInteractable());
    // Selects through the round, past the disabled button, to show that the round itself refuses
    // to act while touch is locked.
    Round()->SetCurrentHint("PlaceHint");
    EXPECT_FALSE(Round()->UseCurrentHintAt({1, 1})) << "locked";
    (void)Round()->LockedTouch(false);
    Frame();
    EXPECT_TRUE(b->IsEnabled());
    // Neither the dropped selection nor the refused use cost an owned hint or a use.
    EXPECT_EQ(resources->GetResourceValueInt("hintPlace", -1), 2);
    EXPECT_EQ(b->CountAvailable(), 2);
}

}  // namespace
