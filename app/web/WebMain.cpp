// The browser's entry point: the page (platform/web/shell.html) loads the fonts, mounts the save
// folder from the browser's persistent storage and then starts main(), which builds the game and
// hands one frame at a time to the browser's animation loop.
#include <emscripten.h>

#include <memory>

#include "app/dump/StateDump.h"
#include "app/scenes/GameScenes.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBackend.h"
#include "util/Utf8Case.h"

namespace {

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
    engine::platform::WebBackend backend;
    engine::platform::WebAudio audio;
    engine::Engine engine;
};

WebGame* game = nullptr;

void Frame() {
    engine::FrameInput input = game->backend.Poll();
    float dt = game->backend.FrameSeconds();
    game->engine.Step(input, dt);
    // A hidden tab may be closed without another word: what the store holds is written now.
    if (input.pauseChanged && input.paused) engine::Preferences::Save();
    game->backend.Present(game->engine.GetDrawList());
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

// Writes the preference store, as the page is about to go away.
EMSCRIPTEN_KEEPALIVE void mirrun_save() { engine::Preferences::Save(); }
}

int main() {
    engine::Application::SetPersistentDataPath("/save");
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
