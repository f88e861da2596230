// Every shipped text drawn with the real fonts: no character of any language falls back to a
// missing-glyph box in the font that language draws with, and every text of the menus, laid out in
// its own element at its size, fits (German and Russian are the long ones, the CJK languages the
// wide ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/localization/LocalizationService.h"
#include "core/localization/TextLocalization.h"
#include "core/services/InjectService.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/frame/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "menus/StorageNoticeView.h"
#include "menus/type1/Type1Templates.h"
#include "mirrun/views/RoundPrefabs.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TestDataFolder.h"

namespace {

using engine::GameObject;
using tavik::LocalizationData;
using tavik::LocalizationService;
using tavik::TextLocalization;

std::string CodePoints(const std::u32string& cps) {
    std::ostringstream s;
    for (char32_t c : cps) s << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c) << ' ';
    return s.str();
}

bool IsCjk(const LocalizationData& l) { return l.Font == LocalizationData::CjkFont; }

class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::UseFreshDataFolder("mirrun-loctext-");
        engine::platform::BackendOptions options;
        options.windowSize = {540, 960};
        options.assetsDir = MIRRUN_ASSETS_DIR;
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        engine.SetRenderBackend(&backend);
        auto config = tavik::LocalizationsConfig::Load();
        ASSERT_TRUE(config.has_value());
        engine::Application::SetSystemLanguage("English");
        GameObject* go = GameObject::Create("LocalizationService");
        service = go->AddComponent<LocalizationService>();
        service->SetConfig(std::make_shared<tavik::LocalizationsConfig>(std::move(*config)));
        service->Init(nullptr, nullptr);
        ASSERT_EQ(service->GetSupportedLanguages().size(), 13u);
    }
    void TearDown() override {
        engine.Shutdown();
        tavik::InjectService::Clear();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Frame() {
        engine::FrameInput input;
        engine.Step(input, 1.f / 60.f);
    }

    std::string folder;
    engine::platform::HeadlessBackend backend;
    engine::Engine engine;
    LocalizationService* service = nullptr;
};

TEST_F(LocalizedTextTest, EveryTextHasAGlyphForEachCharacterInItsLanguagesFont) {
    engine::platform::FontLibrary* fonts = backend.Fonts();
    ASSERT_NE(fonts, nullptr);
    for (const auto& language : service->GetSupportedLanguages()) {
        // Labels are drawn regular, bold or display; a CJK language uses its own faces (display
        // labels its bold one). A display text with a character the face lacks would fall back to
        // the bold face whole, so every text has all its glyphs in the display face too.
        const std::vector<std::string> faces = IsCjk(*language)
                                                   ? std::vector<std::string>{"cjk", "cjk-bold"}
                                                   : std::vector<std::string>{"", "bold", "display"};
        for (const std::string& face : faces) {
            for (const auto& text : language->Texts) {
                std::u32string missing = fonts->MissingGlyphs(face, text.Value);
                EXPECT_TRUE(missing.empty()) << language->Name << " '" << text.Key << "' in face '" << face
                                             << "' lacks " << CodePoints(missing);
            }
            std::u32string title = fonts->MissingGlyphs(face, language->LocalizedTitle);
            EXPECT_TRUE(title.empty()) << language->Name << " title lacks " << CodePoints(title);
        }
    }
    // The language menu shows every language's own name in the interface's font.
    for (const auto& language : service->GetSupportedLanguages()) {
        const std::string face = IsCjk(*language) ? "cjk" : "";
        EXPECT_FALSE(fonts->FacePath(face).empty());
    }
    EXPECT_NE(fonts->FacePath("cjk"), fonts->FacePath("")) << "the CJK face was not found";
    // The faces of titles: the rounded display face, and a CJK face drawn bold, not emboldened.
    EXPECT_TRUE(fonts->FacePath("display").ends_with("Comfortaa-Bold.ttf")) << fonts->FacePath("display");
    EXPECT_TRUE(fonts->FacePath("cjk-bold").ends_with("NotoSansCJK-Bold.ttc")) << fonts->FacePath("cjk-bold");
    // A display text with a character the display face lacks is drawn whole with the bold face.
    EXPECT_EQ(fonts->FaceFor("display", "Mirrun 1250"), "display");
    EXPECT_EQ(fonts->FaceFor("display", "Уровень 3"), "display");
    EXPECT_EQ(fonts->FaceFor("display", "レベル 3"), "bold");
    EXPECT_EQ(fonts->FaceFor("bold", "レベル 3"), "bold");
    // The check itself finds what a face lacks.
    EXPECT_EQ(fonts->MissingGlyphs("", "Aプ"), std::u32string(U"プ"));
}

// Why the text in `t` does not fit its element, or "" when it fits.
std::string Overflow(engine::Text& t, bool cjk) {
    const float tolerance = 1.f;
    engine::RectTransform* rt = t.GetTransform();
    GameObject* parent = t.GetGameObject()->GetParent();
    // A label sized by its row (button content): the row's content, margins (padding) counted,
    // must fit the row at its smallest, and the label fit the width the row gave it.
    if (auto* row = parent ? parent->GetComponent<engine::HorizontalLayoutGroup>() : nullptr) {
        const float need = row->MinSize(0);
        const float have = parent->GetTransform()->Size().x;
        if (need > have + tolerance)
            return "row needs " + std::to_string(need) + " of " + std::to_string(have);
        // A hidden row is not laid out, so its label has no width to check yet.
        if (!t.GetGameObject()->ActiveInHierarchy()) return "";
    }
    const engine::Vec2 size = rt->Size();
    if (!t.wrap) {
        const float need = t.PreferredWidth() * t.FitScale();
        return need > size.x + tolerance ? "width " + std::to_string(need) + " of " + std::to_string(size.x)
                                         : "";
    }
    const float height = t.PreferredHeight();
    if (height > size.y + tolerance)
        return "height " + std::to_string(height) + " of " + std::to_string(size.y);
    if (!cjk) {
        // A word wider than the element would be split between letters.
        std::istringstream words(t.GetText());
        for (std::string word; words >> word;)
            if (t.MeasureWidth(word) > size.x + tolerance)
                return "word '" + word + "' wider than the element";
    }
    return "";
}

// Why the text in `t`, when it is a button's, comes nearer than a margin to the button's sides,
// or "" when it keeps clear of them (or is on no button). The drawn line is measured in the
// button's own units, placed as the text's alignment places it.
std::string TooNearButtonSide(engine::Text& t) {
    constexpr float kMargin = 16.f;
    GameObject* owner = t.GetGameObject();
    engine::Button* button = nullptr;
    for (int up = 0; owner && !button && up < 4; ++up, owner = owner->GetParent())
        button = owner->GetComponent<engine::Button>();
    // A hidden text is not laid out yet (its row gives it its width when shown).
    if (!button || t.GetText().empty() || !t.GetGameObject()->ActiveInHierarchy()) return "";
    engine::RectTransform* rt = t.GetTransform();
    const engine::Rect r = rt->GetRect();
    float width = 0.f;
    for (const std::string& line : t.Lines()) width = std::max(width, t.MeasureWidth(line));
    width *= t.FitScale();
    const int col = static_cast<int>(t.alignment) % 3;
    const float left = col == 0 ? r.x : (col == 1 ? r.x + (r.w - width) * 0.5f : r.x + r.w - width);
    engine::RectTransform* bt = button->GetTransform();
    const float a = bt->InverseTransformPoint(rt->TransformPoint({left, r.y})).x;
    const float b = bt->InverseTransformPoint(rt->TransformPoint({left + width, r.y})).x;
    const engine::Rect face = bt->GetRect();
    const float room = std::min(a - face.x, face.x + face.w - b);
    if (room < kMargin - 0.5f) return "only " + std::to_string(room) + " units to the button's side";
    return "";
}

struct Dynamic {
    const char* menu;
    const char* path;  // below the menu's root
    std::vector<const char*> keys;
    const char* param;
};

TEST_F(LocalizedTextTest, EveryMenuTextFitsItsElementInEveryLanguage) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    tavik::menus::type1::RegisterType1Templates();
    // Every menu template there is, so a new menu is checked as soon as it is registered.
    std::vector<GameObject*> roots;
    for (const std::string& name : engine::PrefabRegistry::Names()) {
        GameObject* root = engine::PrefabRegistry::Instantiate(name, canvasGo);
        ASSERT_NE(root, nullptr) << name;
        roots.push_back(root);
    }
    ASSERT_GE(roots.size(), 7u);
    roots.push_back(tavik::mirrun::RoundPrefabs::Make().compliment.Instantiate(canvasGo));
    roots.push_back(tavik::mirrun::BuildRoundLayout(canvasGo).root);  // the hint prompt
    // The storage notice, on a canvas of its own, with its panel shown.
    GameObject* notice = tavik::menus::StorageNoticeView::Create()->GetGameObject();
    notice->FindByPath("Panel")->SetActive(true);
    roots.push_back(notice);
    // Texts whose key the menu sets when it is shown, with the longest values they carry.
    const std::vector<Dynamic> dynamic{
        {"MainMenu", "Content/Column/PlayButton/Content/Label", {"strLevelX"}, "999"},
        {"MainMenu", "Content/Column/Best/Value", {"strBestX"}, "99999"},
        {"WinMenu", "Panel/Buttons/ClaimX5Button/Content/Label", {"strCollectX"}, "5"},
        {"LoseMenu", "Panel/Score/Best", {"strBestX"}, "99999"},
        {"SpinMenu", "Panel/Count", {"strSpinsLeftX"}, "5/5"},
        {"TutorialMenu", "Panel/StepText", {"tutorial_step_1", "tutorial_step_2", "tutorial_step_3"}, ""},
        {"TutorialMenu", "Panel/NextButton/Content/Label", {"strNext", "strPlay"}, ""},
        {"TextMessageMenu",
         "Panel/Text",
         {"strNoAds", "strNoSpins", "Coming soon", "strNotEnoughCoins", "strRewardNeedsWholeAd",
          "strFreeCoinsLater"},
         ""},
        {"StorageNotice",
         "Panel/Text",
         {"strStorageNotKept", "strStorageRestored", "strStorageReset", "strStorageCannotWrite"},
         ""},
    };
    Frame();

    int checked = 0;
    for (const auto& language : service->GetSupportedLanguages()) {
        service->ChangeLanguage(language->Id);
        const bool cjk = IsCjk(*language);
        for (GameObject* root : roots) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetTransform());
            for (TextLocalization* loc : root->GetComponentsInChildren<TextLocalization>(true)) {
                if (loc->Key().empty()) continue;
                engine::Text* t = loc->GetText();
                ASSERT_NE(t, nullptr);
                std::string why = Overflow(*t, cjk);
                if (why.empty()) why = TooNearButtonSide(*t);
                EXPECT_EQ(why, "") << language->Name << ": " << root->GetName() << "/" << loc->GetName()
                                   << " '" << t->GetText() << "'";
                ++checked;
            }
        }
        for (const Dynamic& d : dynamic) {
            GameObject* root = nullptr;
            for (GameObject* r : roots)
                if (r->GetName() == d.menu) root = r;
            ASSERT_NE(root, nullptr) << d.menu;
            GameObject* go = root->FindByPath(d.path);
            ASSERT_NE(go, nullptr) << d.menu << "/" << d.path;
            for (const char* key : d.keys) {
                engine::Text* t = go->GetComponent<engine::Text>();
                TextLocalization::Show(t, key, d.param);
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetTransform());
                std::string why = Overflow(*t, cjk);
                if (why.empty()) why = TooNearButtonSide(*t);
                EXPECT_EQ(why, "") << language->Name << ": " << d.menu << "/" << d.path << " '"
                                   << t->GetText() << "'";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 13 * 20);
}

}  // namespace
