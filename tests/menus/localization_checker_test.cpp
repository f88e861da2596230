// LocalizationChecker: the language menu is offered one second after start, and only to a player
// who has not chosen a language (before start or during that second).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "MenusFixture.h"
#include "core/localization/LocalizationService.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "menus/LocalizationChecker.h"
#include "support/TestDataFolder.h"

namespace menustest {

// Adds nothing to the recording menu, since the tests ask only whether it is on screen.
class LanguageMenu final : public RecordingMenu<LanguageMenu> {};

class LocalizationCheckerTest : public MenusTest {
protected:
    // The data folder is switched before SetUp and the test body, so a language chosen in one test
    // cannot leak into the next.
    LocalizationCheckerTest() : folder(testsupport::UseFreshDataFolder("mirrun-checker-")) {}
    // Preferences and application state are reset before their folder is removed. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    ~LocalizationCheckerTest() override {
        engine::Preferences::Reset();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Call this after the system language or the stored preference is set. The config has to be in
    // place before Init.
    tavik::LocalizationService* StartLocalization() {
        auto config = std::make_shared<tavik::LocalizationsConfig>();
        for (tavik::SystemLanguage id : {tavik::SystemLanguage::English, tavik::SystemLanguage::German}) {
            auto data = std::make_shared<tavik::LocalizationData>();
            data->Id = id;
            config->Add(data);
        }
        auto* localization = services->AddComponent<tavik::LocalizationService>();
        localization->SetConfig(config);
        localization->Init(nullptr, nullptr);
        return localization;
    }
    // The menu may not have been created yet, and a missing instance counts as not shown.
    bool LanguageMenuShown() const {
        auto* menu = Instance<LanguageMenu>();
        return menu && menu->GetGameObject()->ActiveSelf();
    }
    // Call this after StartLocalization. The checker's second is counted from about the frame run
    // here.
    void StartScene() {
        tavik::menus::MenusData data;
        data._menusTemplates = {MenuTemplate<LanguageMenu>()};
        MakeService(data);
        canvas->AddComponent<tavik::menus::LocalizationChecker>();
        Frame();
    }

    std::string folder;
};

TEST_F(LocalizationCheckerTest, AFirstStartOffersTheLanguageMenuAfterOneSecond) {
    engine::Application::SetSystemLanguage("German");
    StartLocalization();
    StartScene();
    // The checks at 0.9 and 1.1 seconds bracket the one-second wait. The system language is
    // German, yet the offer still comes, because a language taken from the system is not the
    // player's choice.
    Run(0.9f);
    EXPECT_FALSE(LanguageMenuShown());
    Run(0.2f);
    EXPECT_TRUE(LanguageMenuShown());
}

TEST_F(LocalizationCheckerTest, APlayerWhoChoseALanguageIsNotAsked) {
    // Chosen in an earlier run.
    engine::Preferences::SetString("CurrentLanguage", "German");
    StartLocalization();
    StartScene();
    Run(1.5f);
    EXPECT_FALSE(LanguageMenuShown());
}

TEST_F(LocalizationCheckerTest, AChoiceDuringTheWaitCancelsTheOffer) {
    tavik::LocalizationService* localization = StartLocalization();
    StartScene();
    // The choice falls halfway through the wait, and the run after it ends at 1.5 seconds, well
    // past the moment of the offer.
    Run(0.5f);
    localization->ChangeLanguage(tavik::SystemLanguage::German);
    Run(1.f);
    EXPECT_FALSE(LanguageMenuShown());
}

}  // namespace menustest
