// The localization service, its language tables and the TextLocalization label: the start-up
// language choice, switching and wrapping, the two-letter ids, key look-up with "{0}" and
// upper-casing, and labels following a language change.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngineFixture.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/TextLocalization.h"
#include "core/services/InjectService.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/TestDataFolder.h"
#include "util/Utf8Case.h"

namespace {

using tavik::LocalizationData;
using tavik::LocalizationsConfig;
using tavik::LocalizationService;
using tavik::SystemLanguage;
using tavik::TextLocalization;

// Name and title both come from the id, so the log lines checked below can be predicted from the
// language alone. The texts are not indexed here; nothing in this helper calls Init.
std::shared_ptr<LocalizationData> Language(SystemLanguage id, std::vector<tavik::LocalizationTextData> texts,
                                           bool available = true, std::string font = "") {
    auto data = std::make_shared<LocalizationData>();
    data->Id = id;
    data->Name = std::string(tavik::SystemLanguageName(id));
    data->LocalizedTitle = data->Name;
    data->Texts = std::move(texts);
    data->IsAvailable = available;
    data->Font = std::move(font);
    return data;
}

// English (default), German, Russian, Ukrainian (listed, not available), Japanese, in that order.
std::shared_ptr<LocalizationsConfig> SampleConfig() {
    // The order is part of the sample: the stepping and supported-language tests depend on it, so
    // an entry inserted here changes their expected results.
    auto config = std::make_shared<LocalizationsConfig>();
    config->DefaultLanguageId = SystemLanguage::English;
    config->Add(Language(SystemLanguage::English,
                         {{"strPlay", "play"}, {"strLevelX", "Level {0}"}, {"strGo", "go"}}));
    config->Add(Language(SystemLanguage::German, {{"strPlay", "spielen"}, {"strLevelX", "Level {0}"}}));
    config->Add(Language(SystemLanguage::Russian, {{"strPlay", "играть"}, {"strLevelX", "Уровень {0}"}}));
    config->Add(Language(SystemLanguage::Ukrainian, {{"strPlay", "грати"}}, /*available=*/false));
    // This table has no "strLevelX" and is the one with a font of its own; the label test uses
    // both facts.
    config->Add(Language(SystemLanguage::Japanese, {{"strPlay", "プレイ"}}, true, "cjk"));
    return config;
}

// Gives each test a fresh data folder, a helper that starts the service and one that makes labels.
// Preferences, the application settings and the injected services outlive a single object, so the
// destructor has to clear them between tests.
class LocalizationTest : public coretest::CoreEngineTest {
protected:
    LocalizationTest() : folder(testsupport::UseFreshDataFolder("mirrun-loc-")) {}
    ~LocalizationTest() override {
        // The engine goes first, so its objects are torn down while the services and preferences
        // are still in place. The folder goes last, after the preferences stored under it have
        // been reset.
        engine.Shutdown();
        tavik::InjectService::Clear();
        engine::Preferences::Reset();
        engine::Application::Reset();
        // The overload taking an error code does not throw, so a folder that cannot be removed
        // does not end the run from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A started service with `config` on a device of `device` (a system-language name).
    LocalizationService* Start(const std::string& device,
                               std::shared_ptr<LocalizationsConfig> config = SampleConfig()) {
        // Has to be set before Init, because Init makes the start-up choice from it when nothing
        // is stored.
        engine::Application::SetSystemLanguage(device);
        engine::GameObject* go = engine::GameObject::Create("LocalizationService");
        auto* service = go->AddComponent<LocalizationService>();
        // Must come before Init, which otherwise finds no data and leaves the service answering
        // with bare keys.
        service->SetConfig(std::move(config));
        service->Init(nullptr, nullptr);
        return service;
    }

    // The first call creates the canvas and later calls in the same test share it, so each label
    // sits under a canvas without the tests having to build one.
    engine::Text* Label(const std::string& font = "") {
        if (!canvas) {
            canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* go = engine::GameObject::Create("Label", canvas);
        auto* text = go->AddComponent<engine::Text>();
        // Set before any TextLocalization is added, so that this is the authored font a label
        // returns to after a language with its own font.
        text->SetFont(font);
        return text;
    }

    std::string folder;
    engine::GameObject* canvas = nullptr;
    // As a member it gathers lines from before the test body starts. A check for a message may
    // therefore match an earlier step, which is why tests that loop over similar messages clear it
    // first.
    engine::LogCapture log;
};

TEST_F(LocalizationTest, StartUpChoiceFollowsStoredThenDeviceThenDefault) {
    struct Case {
        const char* stored;  // "" = nothing stored
        const char* device;
        SystemLanguage shown;
        // True when the stored text is a known language name, even if that language can no longer
        // be shown: "Ukrainian" gives true while English is on screen, "Klingon" gives false.
        bool userSet;
    };
    const Case cases[] = {
        {"", "German", SystemLanguage::German, false},   // first run on a German device
        {"", "Basque", SystemLanguage::English, false},  // a device language without data
        {"", "Unknown", SystemLanguage::English, false},
        {"Russian", "German", SystemLanguage::Russian, true},    // the player's choice beats the device
        {"Klingon", "German", SystemLanguage::English, false},   // no such name: default, device not tried
        {"Ukrainian", "German", SystemLanguage::English, true},  // chosen earlier, no longer offered
        {"german", "Russian", SystemLanguage::English, false},   // names are case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.device);
        // Without this a choice stored for one case would decide the next.
        engine::Preferences::DeleteAll();
        // Nothing is written for the empty case, so the key stays absent as on a first run.
        if (*c.stored) engine::Preferences::SetString(LocalizationService::CurrentLanguageKey, c.stored);
        LocalizationService* service = Start(c.device);
        EXPECT_EQ(service->CurrentLanguage(), c.shown);
        EXPECT_EQ(service->IsUserSetLanguage(), c.userSet);
        // The start-up choice is never written back.
        EXPECT_EQ(engine::Preferences::GetString(LocalizationService::CurrentLanguageKey), c.stored);
        // The choice is made once, in Init, so each case needs a new service; the frame lets the
        // destruction finish before the next one is created.
        engine::GameObject::Destroy(service->GetGameObject());
        Frame();
    }
}

// The device language has no data and the default is listed but not available, so both steps of
// the choice fail and no language data is set.
TEST_F(LocalizationTest, NoUsableLanguageLeavesNoneCurrentAndKeysShowThemselves) {
    auto config = SampleConfig();
    config->DefaultLanguageId = SystemLanguage::Ukrainian;  // listed but not available
    LocalizationService* service = Start("Basque", config);
    EXPECT_TRUE(log.Contains("ServiceLocalization.Init: not find languageData for id = Basque"));
    EXPECT_EQ(service->CurrentLanguageData(), nullptr);
    // With no data current the id still reads English, although the configured default here is
    // Ukrainian. Callers have to look at CurrentLanguageData to tell this state from real English.
    EXPECT_EQ(service->CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(service->GetStrById("strPlay"), "strPlay");
}

// SetConfig is left out here. Init still has to report completion, since a service that never
// completes would hold up the services started after it.
TEST_F(LocalizationTest, AServiceWithoutConfigurationReturnsKeysAndSaysSo) {
    engine::GameObject* go = engine::GameObject::Create("LocalizationService");
    auto* service = go->AddComponent<LocalizationService>();
    service->Init(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("ServiceLocalization.Init: data is null"));
    EXPECT_TRUE(service->IsComplete()) << "the start-up chain goes on";
    EXPECT_EQ(service->GetStrById("strPlay"), "strPlay");
    EXPECT_TRUE(log.Contains("ServiceLocalization not init"));
}

TEST_F(LocalizationTest, ChangeLanguageStoresTheNameAndAnnouncesOnce) {
    LocalizationService* service = Start("English");
    int raised = 0;
    service->OnChangeLanguage.Add([&] { ++raised; });
    service->ChangeLanguage(SystemLanguage::Russian);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(service->GetStrById("strPlay"), "играть");
    EXPECT_TRUE(service->IsUserSetLanguage());
    // The key is written out instead of taken from the constant, so renaming it, which would lose
    // the choice stored by existing players, fails here.
    EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"), "Russian");
    // Written to disk at once, so the choice survives a crash before the app is paused.
    engine::Preferences::Reset();
    // Reset dropped the values held in memory, so this one has to come from the file.
    EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"), "Russian");

    // A language without available data changes to the default instead.
    service->ChangeLanguage(SystemLanguage::Ukrainian);
    EXPECT_TRUE(log.Contains("ServiceLocalization.ChangeLanguage: no language data for id 'Ukrainian'"));
    EXPECT_EQ(service->CurrentLanguage(), SystemLanguage::English);
    // What is stored is the language actually shown, not the one asked for, and the fallback
    // counts as a change: the listener is raised a second time.
    EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"), "English");
    EXPECT_EQ(raised, 2);
}

// German can be shown, so the start succeeds. Thai has no data and the fallback, Ukrainian, is not
// available, so the call must leave the language, the listeners and the stored preference as they
// were.
TEST_F(LocalizationTest, ChangeLanguageChangesNothingWhenTheDefaultIsMissingToo) {
    auto config = SampleConfig();
    config->DefaultLanguageId = SystemLanguage::Ukrainian;
    LocalizationService* service = Start("German", config);
    int raised = 0;
    service->OnChangeLanguage.Add([&] { ++raised; });
    service->ChangeLanguage(SystemLanguage::Thai);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(service->CurrentLanguage(), SystemLanguage::German);
    EXPECT_FALSE(engine::Preferences::HasKey("CurrentLanguage"));
}

TEST_F(LocalizationTest, NextLanguageWalksTheWholeListAndWraps) {
    LocalizationService* service = Start("English");
    std::vector<SystemLanguage> seen;
    // From English the five steps give German, Russian, English, German, Russian; the third step
    // is the one that lands on the unavailable entry.
    for (int i = 0; i < 5; ++i) {
        service->ChangeNextLanguage();
        seen.push_back(service->CurrentLanguage());
    }
    // Russian's next entry is Ukrainian, which is not available: the default is shown, and the walk
    // starts again from English.
    EXPECT_EQ(seen, (std::vector<SystemLanguage>{SystemLanguage::German, SystemLanguage::Russian,
                                                 SystemLanguage::English, SystemLanguage::German,
                                                 SystemLanguage::Russian}));
    // Chosen directly to stand on the last entry of the list, so that the next step has to wrap to
    // index 0.
    service->ChangeLanguage(SystemLanguage::Japanese);
    service->ChangeNextLanguage();
    EXPECT_EQ(service->CurrentLanguage(), SystemLanguage::English) << "from the last entry to the first";
}

TEST_F(LocalizationTest, SupportedLanguagesAreTheAvailableOnesInListOrder) {
    LocalizationService* service = Start("English");
    std::vector<SystemLanguage> ids;
    for (const auto& l : service->GetSupportedLanguages()) ids.push_back(l->Id);
    EXPECT_EQ(ids, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::German,
                                                SystemLanguage::Russian, SystemLanguage::Japanese}));
}

TEST_F(LocalizationTest, TwoLetterIdsFollowTheTableNotIso) {
    struct Case {
        const char* id;
        SystemLanguage language;
        // English is both a real answer and the fallback, so the returned value alone cannot show
        // a miss; the log line does.
        bool known;
    };
    const Case cases[] = {
        {"jp", SystemLanguage::Japanese, true},  {"ja", SystemLanguage::English, false},
        {"nb", SystemLanguage::Norwegian, true}, {"no", SystemLanguage::English, false},
        {"de", SystemLanguage::German, true},    {"DE", SystemLanguage::English, false},
        {"zh", SystemLanguage::Chinese, true},   {"", SystemLanguage::English, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case must see its own message and not one left by the case before.
        log.Clear();
        EXPECT_EQ(LocalizationService::GetSystemLanguage(c.id), c.language);
        EXPECT_EQ(
            log.Contains("ServiceLocalization: Not find system language for id '" + std::string(c.id) + "'"),
            !c.known);
    }
    EXPECT_EQ(LocalizationService::GetId(SystemLanguage::Japanese), "jp");
    EXPECT_EQ(LocalizationService::GetId(SystemLanguage::Russian), "ru");
    log.Clear();
    // The reverse look-up falls back in the same way: a language outside the table gives "en" and
    // a log line.
    EXPECT_EQ(LocalizationService::GetId(SystemLanguage::ChineseSimplified), "en");
    EXPECT_TRUE(log.Contains("ServiceLocalization: Not find id for system language 'ChineseSimplified'"));
    // The count and the two end entries pin the table, so adding or removing a pair means changing
    // these lines as well.
    EXPECT_EQ(LocalizationService::pairs().size(), 36u);
    EXPECT_EQ(LocalizationService::pairs().front().first, "af");
    EXPECT_EQ(LocalizationService::pairs().back().first, "vi");

    LocalizationService* service = Start("English");
    // The explicit string_view picks the overload that takes an id instead of the one that takes
    // the enum.
    service->ChangeLanguage(std::string_view("jp"));
    EXPECT_EQ(service->CurrentLanguageId(), "jp");
}

// Uses a table on its own, without a service, so Init has to be called by hand before the
// look-ups.
TEST_F(LocalizationTest, LookUpUsesTheLaterOfDuplicateKeysAndReturnsMissingKeys) {
    LocalizationData data;
    data.Name = "English";
    // "a" occurs twice and the later value, "second", must win, also after Init has run again on
    // the same texts.
    data.Texts = {{"a", "first"}, {"b", "bee"}, {"a", "second"}};
    data.Init();
    data.Init();  // applying again changes nothing
    EXPECT_EQ(data.GetLocalizedText("a"), "second");
    EXPECT_EQ(data.GetLocalizedText("missing"), "missing");
    // The message joins the table's Name and the key, which is why Name is set above.
    EXPECT_TRUE(log.Contains("Not find localized for 'English = missing'"));

    LocalizationService* service = Start("English");
    EXPECT_EQ(service->GetStrById(""), "");
}

TEST_F(LocalizationTest, LabelTextRules) {
    // The returned service is not needed: a label finds the running service without being given
    // it.
    Start("English");
    struct Case {
        const char* key;
        const char* param;
        bool localized;
        bool upperAll;
        bool upperFirst;
        const char* shown;
    };
    // Read together the rows give the rules: upper-casing everything wins over raising the first
    // letter, an empty parameter leaves "{0}" in place, a text marked as not localized is used
    // directly, and an empty key shows the parameter alone, still with its first letter raised.
    const Case cases[] = {
        {"strPlay", "", true, false, true, "Play"},
        {"strPlay", "", true, true, true, "PLAY"},
        {"strPlay", "", true, false, false, "play"},
        {"strLevelX", "25", true, false, true, "Level 25"},
        {"strLevelX", "", true, false, true, "Level {0}"},
        {"missingKey", "", true, false, false, "missingKey"},
        {"x{0} and {0}", "3", false, false, true, "X3 and 3"},  // shown as written, every {0} replaced
        {"", "just the value", true, false, true, "Just the value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Text* text = Label();
        auto* loc = text->GetGameObject()->AddComponent<TextLocalization>();
        // Both flags are set before SetText so that they are in force when the text is built.
        loc->SetToUpperAll(c.upperAll);
        loc->SetToUpperFirst(c.upperFirst);
        loc->SetText(c.key, c.param, c.localized, "");
        EXPECT_EQ(text->GetText(), c.shown);
    }
    engine::Text* prefixed = Label();
    // The flags are left at their defaults here. The letter raised is the "p" of the text and not
    // the first character of the prefixed string, so "> " with "play" gives "> Play".
    prefixed->GetGameObject()->AddComponent<TextLocalization>()->SetText("strPlay", "", true, "> ");
    EXPECT_EQ(prefixed->GetText(), "> Play");
}

// Upper-casing works on UTF-8 strings, where a letter may take several bytes. Characters without
// an upper-case form, such as kana and digits, have to come through unchanged in both functions.
TEST_F(LocalizationTest, UpperCasingCoversTheShippedScripts) {
    struct Case {
        const char* in;
        const char* all;
        const char* first;
    };
    const Case cases[] = {
        {"играть", "ИГРАТЬ", "Играть"},
        {"ёлка", "ЁЛКА", "Ёлка"},
        {"żółw ąę", "ŻÓŁW ĄĘ", "Żółw ąę"},
        {"ıi çğşöü", "II ÇĞŞÖÜ", "Ii çğşöü"},
        {"éàçœ straße", "ÉÀÇŒ STRAßE", "Éàçœ straße"},  // ß has no single upper-case letter
        {"ơn trời", "ƠN TRỜI", "Ơn trời"},              // Vietnamese: Latin Extended-B and Additional
        {"խաղալ", "ԽԱՂԱԼ", "Խաղալ"},                    // Armenian
        {"プレイ 12", "プレイ 12", "プレイ 12"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(tavik::Utf8ToUpper(c.in), c.all);
        EXPECT_EQ(tavik::Utf8ToUpperFirst(c.in), c.first);
    }
    // With the flag "i" becomes "İ" and "ı" becomes "I". Without it both become plain "I", as the
    // "ıi" row above shows.
    EXPECT_EQ(tavik::Utf8ToUpper("istanbul ıi", /*turkic=*/true), "İSTANBUL Iİ");
    EXPECT_EQ(tavik::Utf8ToUpperFirst("iyi", /*turkic=*/true), "İyi");
    // Broken UTF-8 passes through the first-letter rule untouched and does not crash the other.
    EXPECT_EQ(tavik::Utf8ToUpperFirst("\xD0"), "\xD0");
    // The byte that is no valid UTF-8 comes out as the replacement character U+FFFD, three bytes
    // long, so the result can be longer than the input.
    EXPECT_EQ(tavik::Utf8ToUpper("a\xFF"), "A\xEF\xBF\xBD");
}

// One label has an authored font and one has none, because the language font combines differently
// with each: "bold" becomes "cjk-bold" and the empty font becomes "cjk".
TEST_F(LocalizationTest, LabelsFollowEveryLanguageChangeAndTheLanguageFont) {
    LocalizationService* service = Start("English");
    engine::Text* title = Label("bold");
    engine::Text* body = Label("");
    TextLocalization::Attach(title, "strPlay", /*toUpperAll=*/true);
    TextLocalization::Show(body, "strLevelX", "7");
    EXPECT_EQ(title->GetText(), "PLAY");
    EXPECT_EQ(body->GetText(), "Level 7");

    service->ChangeLanguage(SystemLanguage::Russian);
    EXPECT_EQ(title->GetText(), "ИГРАТЬ");
    // The label keeps its parameter, so the 7 passed once to Show is put into the new language's
    // text as well.
    EXPECT_EQ(body->GetText(), "Уровень 7");
    EXPECT_EQ(title->GetFont(), "bold");

    service->ChangeLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(title->GetText(), "プレイ");
    EXPECT_EQ(title->GetFont(), "cjk-bold");
    EXPECT_EQ(body->GetFont(), "cjk");
    EXPECT_EQ(body->GetText(), "StrLevelX") << "a key Japanese lacks shows the key (first letter raised)";

    service->ChangeLanguage(SystemLanguage::German);
    // The label must remember the authored font, since after the Japanese step the Text component
    // itself holds "cjk-bold".
    EXPECT_EQ(title->GetFont(), "bold") << "back to the authored font";
    EXPECT_EQ(body->GetFont(), "");
    EXPECT_EQ(title->GetText(), "SPIELEN");
}

// Covers two ways a label can miss the event: being inactive when the language changes, and having
// been destroyed.
TEST_F(LocalizationTest, AnInactiveLabelRefreshesWhenShownAndADestroyedOneIsLeftAlone) {
    LocalizationService* service = Start("English");
    engine::Text* shown = Label();
    engine::Text* hidden = Label();
    TextLocalization::Attach(shown, "strPlay");
    TextLocalization::Attach(hidden, "strPlay");
    hidden->GetGameObject()->SetActive(false);
    service->ChangeLanguage(SystemLanguage::German);
    hidden->GetGameObject()->SetActive(true);
    // Read after the label is active again, so the test leaves open whether it refreshed at the
    // change or on being shown.
    EXPECT_EQ(hidden->GetText(), "Spielen");

    const size_t before = service->OnChangeLanguage.Count();
    engine::GameObject::Destroy(shown->GetGameObject());
    Frame();
    // The count falls by exactly one: the destroyed label has taken its own listener away and the
    // hidden label's is still there.
    EXPECT_EQ(service->OnChangeLanguage.Count(), before - 1);
    service->ChangeLanguage(SystemLanguage::Russian);  // must not reach the destroyed label
    EXPECT_EQ(hidden->GetText(), "Играть");
}

TEST_F(LocalizationTest, ALabelThatNeverWokeAndWasDestroyedIsPassedByALanguageChange) {
    // A menu built inactive: its labels are attached (and so listen) before they are awake; the
    // engine calls no OnDestroy for a component that never woke.
    LocalizationService* service = Start("English");
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    // The menu is made inactive before the label is added, so the label never wakes; activating
    // the menu even once would make this a different case.
    menu->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("Label", menu);
    TextLocalization::Attach(go->AddComponent<engine::Text>(), "strPlay");
    // Attached after the one that gets destroyed, so its correct text shows that the announcement
    // went on to the listeners that remained.
    engine::Text* alive = Label();
    TextLocalization::Attach(alive, "strPlay");
    engine::GameObject::Destroy(menu);
    Frame();
    service->ChangeLanguage(SystemLanguage::German);  // used to reach the deleted label
    EXPECT_EQ(alive->GetText(), "Spielen");
}

// SetText needs a Text component on the same object; without one it must log the object's name and
// return, not dereference a null pointer.
TEST_F(LocalizationTest, ALabelWithoutATextComponentLogsAndKeepsGoing) {
    Start("English");
    engine::GameObject* go = engine::GameObject::Create("NoText");
    auto* loc = go->AddComponent<TextLocalization>();
    loc->SetText("strPlay", "", true, "");
    EXPECT_TRUE(log.Contains("LocalizedTextView.SetText: not text component in 'NoText"));
}

}  // namespace
