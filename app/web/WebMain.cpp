// The browser's entry point: the page (platform/web/shell.html) loads the fonts, reads the save
// folder back from the browser's storage (platform/web/storage.js) and then starts main(), which
// builds the game and hands one frame at a time to the browser's animation loop.
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "app/dump/StateDump.h"
#include "app/scenes/GameScenes.h"
#include "core/localization/LocalizationService.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/InjectService.h"
#include "engine/ads/AdSimulator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/BaseMenu.h"
#include "menus/MenusService.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebStorage.h"
#include "util/RotateNode.h"
#include "util/Utf8Case.h"

// The engine's log in the browser's console at its level: information as console.log, warnings as
// console.warn, errors as console.error.
// clang-format off
EM_JS(void, mirrun_console, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level >= 2) console.error(line); else if (level === 1) console.warn(line); else console.log(line);
});
// The interface language's name ("Japanese"): the page fetches the font files of its texts.
EM_JS(void, mirrun_web_language, (const char* name), { MirrunBridge.setLanguage(UTF8ToString(name)); });
// clang-format on

namespace {

constexpr const char* kSaveFolder = "/save";

// The browser's upper case of one code point; the code point itself when the browser has no single
// upper-case letter for it (as with "ß", which it writes "SS").
EM_JS(int, mirrun_upper_case, (int c), {
    var upper = String.fromCodePoint(c).toUpperCase();
    var first = upper.codePointAt(0);
    if (first == undefined || String.fromCodePoint(first) != upper) return c;
    return first;
});

char32_t BrowserUpperCase(char32_t c) {
    return static_cast<char32_t>(mirrun_upper_case(static_cast<int>(c)));
}

struct WebGame {
    engine::platform::WebStorage storage{kSaveFolder};
    engine::platform::WebBackend backend;
    engine::platform::WebAudio audio;
    engine::platform::WebHaptics haptics;
    engine::Engine engine;
};

WebGame* game = nullptr;

// Tells the page the interface language whenever it is another than the one told last.
void TellLanguage() {
    static std::string told;
    auto* localization = tavik::InjectService::Get<tavik::LocalizationService>();
    if (!localization || !localization->IsInit()) return;
    std::string name(tavik::SystemLanguageName(localization->CurrentLanguage()));
    if (name == told) return;
    told = name;
    mirrun_web_language(name.c_str());
}

// What the last frames cost, in milliseconds of the page's clock: the engine's step and the
// drawing (for the benchmark; a ring of the last kCostFrames).
constexpr size_t kCostFrames = 2048;
struct FrameCost {
    float step = 0.f;
    float draw = 0.f;
};
FrameCost g_costs[kCostFrames];
size_t g_costCount = 0;

void Frame() {
    const double start = emscripten_get_now();
    engine::FrameInput input = game->backend.Poll();
    float dt = game->backend.FrameSeconds();
    game->storage.Poll();
    game->engine.Step(input, dt);
    TellLanguage();
    // A page may be closed at any moment without another word, and a write here is a small
    // synchronous copy into the page's storage: a changed setting is written at the end of its
    // frame, not after the desktop's second.
    if (engine::Preferences::Store().IsDirty()) engine::Preferences::Save();
    const double stepped = emscripten_get_now();
    game->backend.Present(game->engine.GetDrawList());
    g_costs[g_costCount++ % kCostFrames] = {float(stepped - start), float(emscripten_get_now() - stepped)};
}

}  // namespace

extern "C" {

// The state the desktop's --dump writes, as JSON text, for the page's tests. The pointer stays
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mirrun_state() {
    static std::string text;
    text = tavik::app::StateDump::Build();
    return text.c_str();
}

// 1 when the back key has nothing to close: the main menu is on top of the main scene, with no
// scene change and no advertisement over it. The browser's back then leaves the page.
EMSCRIPTEN_KEEPALIVE int mirrun_back_leaves() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    tavik::menus::MenusService* menus = tavik::menus::MenusService::Instance();
    if (!active || active->BuildIndex() != 2 || !menus || tavik::SceneLoader::IsChanging() ||
        engine::AdSimulator::IsFullScreenShowing())
        return 0;
    tavik::menus::BaseMenu* top = menus->TopMenu();
    return top && top == menus->GetInstance("MainMenu", false) ? 1 : 0;
}

// The round's part of that state alone (board, pocket, score), compact: cheap enough for the
// page's benchmark to ask for while it measures frame times.
EMSCRIPTEN_KEEPALIVE const char* mirrun_round_state() {
    static std::string text;
    text = tavik::app::StateDump::BuildSection("round");
    return text.c_str();
}

// The frames' costs since the last call (at most the last 2048), as JSON: {"step":[ms...],
// "draw":[ms...]}, for the page's benchmark.
EMSCRIPTEN_KEEPALIVE const char* mirrun_take_frame_costs() {
    static std::string text;
    const size_t n = std::min(g_costCount, kCostFrames);
    std::string step = "[", draw = "[";
    for (size_t i = 0; i < n; ++i) {
        const FrameCost& c = g_costs[(g_costCount - n + i) % kCostFrames];
        step += (i ? "," : "") + std::to_string(c.step);
        draw += (i ? "," : "") + std::to_string(c.draw);
    }
    g_costCount = 0;
    text = "{\"step\":" + step + "],\"draw\":" + draw + "]}";
    return text.c_str();
}

// For the page's tests, never called by the game: a canvas over everything with an opaque strip
// across the middle fifth of the screen, an icon stretched over it scrolling at (speedX, speedY)
// texture units a second (MaterialOffsetAnimation), named "ScrollingPicture/Strip".
EMSCRIPTEN_KEEPALIVE void mirrun_show_scrolling_picture(float speedX, float speedY) {
    engine::GameObject* root = engine::GameObject::Create("ScrollingPicture");
    engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(30000);
    engine::GameObject* back = engine::GameObject::Create("Back", root);
    engine::GameObject* strip = engine::GameObject::Create("Strip", root);
    for (engine::GameObject* go : {back, strip}) {
        go->GetTransform()->SetAnchors({0.f, 0.4f}, {1.f, 0.6f});
        go->GetTransform()->SetSizeDelta({0.f, 0.f});
    }
    back->AddComponent<engine::Image>()->SetColor(engine::Color::Black());
    strip->AddComponent<engine::Image>()->SetSprite("pictures/game_mirrun.png");
    strip->AddComponent<tavik::MaterialOffsetAnimation>()->SetOffsetSpeed({speedX, speedY});
}

// The page was hidden (1: another tab, the phone's home screen, or the page is being closed) or
// shown again (0): the engine's focus and pause, told at once as on a phone, since a hidden page
// gets no further frame. On hiding, what the preference store holds is written too.
EMSCRIPTEN_KEEPALIVE void mirrun_page_hidden(int hidden) {
    if (!game) return;
    if (hidden) {
        game->engine.SetApplicationFocus(false);
        game->engine.SetApplicationPaused(true);
        engine::Preferences::Save();
    } else {
        game->engine.SetApplicationPaused(false);
        game->engine.SetApplicationFocus(true);
    }
}
}

int main() {
    engine::Log::SetSink([](const engine::LogLine& line) {
        mirrun_console(line.level == engine::LogLevel::Error     ? 2
                       : line.level == engine::LogLevel::Warning ? 1
                                                                 : 0,
                       line.text.c_str());
    });
    engine::Application::SetPersistentDataPath(kSaveFolder);
    engine::Random::SeedSharedFromSystem();
    tavik::SetUpperCaseMapping(BrowserUpperCase);
    static WebGame instance;
    game = &instance;
    std::string error;
    engine::platform::BackendOptions options;
    game->backend.Open(options, error);
    game->engine.SetRenderBackend(&game->backend);
    tavik::app::RegisterGameScenes(game->engine);
    game->engine.LoadFirstScene(0);
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
