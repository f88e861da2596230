// The key bot (app/autoplay/KeyAutoPlay.h) on the page, for the browser's test of play with the
// keyboard or a gamepad alone: the page's script starts it, asks which key it waits for and
// presses that key (or the scripted gamepad's button) the way a player's browser delivers it.
// The bot never touches the game; it only says which key it wants next and waits to see it arrive.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/autoplay/KeyAutoPlay.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/GameLauncher.h"

namespace {

std::unique_ptr<tavik::mirrun::KeyAutoPlay> bot;
std::string report;

// Ticks the bot once a frame, kept across scene changes.
class KeyBotHost final : public engine::Component {
protected:
    void Update() override {
        if (bot) bot->Tick();
    }
};

}  // namespace

extern "C" {

// Starts a bot that plays `rounds` level rounds from the main menu on, with the keyboard's keys,
// or with a gamepad's buttons when `pad` is 1.
EMSCRIPTEN_KEEPALIVE void mirrun_key_bot_start(int rounds, int pad) {
    tavik::mirrun::KeyAutoPlay::Options options;
    options.rounds = std::max(1, rounds);
    options.pad = pad != 0;
    options.print = [](const std::string& line) { report += line + "\n"; };
    options.startNextRound = [](int) {
        int level = 1;
        if (auto* resources = tavik::InjectService::Get<tavik::ResourcesService>())
            level = std::max(1, resources->GetResourceValueInt("level", 1));
        tavik::GameLauncher::PlayLevel(level, tavik::OrderAssetType::Levels, std::nullopt);
    };
    report.clear();
    bot = std::make_unique<tavik::mirrun::KeyAutoPlay>(std::move(options));
    engine::GameObject* host = engine::GameObject::Create("KeyBot");
    engine::GameObject::DontDestroyOnLoad(host);
    host->AddComponent<KeyBotHost>();
}

// The key the bot waits for as "SERIAL NAME" (an engine key name; a new serial number for each key
// to press), "" when it waits for nothing. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mirrun_key_bot_wanted() {
    static std::string text;
    text.clear();
    if (bot)
        if (const std::optional<tavik::mirrun::KeyAutoPlay::Request> wanted = bot->Wanted())
            text = std::to_string(wanted->serial) + " " + wanted->key;
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int mirrun_key_bot_done() { return bot && bot->IsDone() ? 1 : 0; }

// The bot's round lines so far ("autoplay round 1: kind=level ... result=Win views=ok input=keys").
EMSCRIPTEN_KEEPALIVE const char* mirrun_key_bot_report() { return report.c_str(); }
}
