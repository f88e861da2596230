#pragma once
// `mirrun --autoplay N`: plays N rounds from the main menu on, alternating the endless round and
// the current level (or always one given level), through the round bot (app/autoplay/AutoPlay.h),
// which drags figures with real pointer events. The driver launches each round the way the main menu's
// buttons do and, like a player, closes the tutorial page when it appears; everything else is the bot's.
//
// With `--autoplay-with keys|pad|typist` the key bot (app/autoplay/KeyAutoPlay.h) plays level
// rounds instead, with keys alone, from the main menu on (later rounds are launched as above).
// Its keys reach the game headless as the frame's key events; in a window as SDL key events
// (keys) or through an SDL virtual game controller (pad); with typist they are printed on stdout,
// one "key NAME" line each, for someone outside (xdotool, say) to type into the window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/AutoPlay.h"
#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"

namespace tavik {
class GameStateChecker;
}
namespace tavik::menus::type1 {
class TutorialMenu;
}
namespace tavik::mirrun {
class KeyAutoPlay;
}

namespace tavik::app {

enum class AutoPlayInput { Pointer, Keys, Pad, Typist };

class VirtualPad;
class CoinErrands;

class AutoPlayDriver {
public:
    struct Settings {
        int64_t rounds = 1;
        // With it (--stats) each round line ends with the resident memory, " rss=41.7 MiB".
        bool showMemory = false;
        mirrun::AutoPlay::Skill skill = mirrun::AutoPlay::Skill::Random;
        // Every round plays this level of the level order (else the endless round and the
        // current level in turn).
        std::optional<int32_t> level;
        // Pointer: the round bot; otherwise the key bot and how its keys reach the game.
        AutoPlayInput input = AutoPlayInput::Pointer;
        bool window = false;  // the game runs in a window (SDL's event queue takes the keys)
        // The coin errands of app/autoplay/CoinErrands.h (--autoplay-coins) before the first
        // round, between rounds and during them.
        bool coinErrands = false;
    };

    explicit AutoPlayDriver(const Settings& settings);
    ~AutoPlayDriver();

    // Before each Engine::Step: adds the bot's pointer events for the coming frame.
    void BeforeStep(engine::FrameInput& input);
    bool IsDone() const;
    // Rounds with a refused drop or views that disagreed with the model.
    int FailedRounds() const;

private:
    void LaunchRound(int roundsPlayed);
    void KeysBeforeStep(engine::FrameInput& input);

    std::unique_ptr<mirrun::AutoPlay> _bot;
    std::unique_ptr<mirrun::KeyAutoPlay> _keyBot;
    AutoPlayInput _input = AutoPlayInput::Pointer;
    bool _window = false;
    std::unique_ptr<VirtualPad> _pad;
    uint64_t _sentSerial = 0;
    std::string _heldKey;  // headless: released in the next frame
    std::unique_ptr<CoinErrands> _errands;
    std::optional<int32_t> _level;
    bool _launched = false;
    engine::Ref<GameStateChecker> _checker;             // of the round on screen
    float _checkerSeenAt = 0.f;                         // game time when that round appeared
    engine::Ref<menus::type1::TutorialMenu> _tutorial;  // the page last seen showing
    // The scenes are searched a few times a second, not every frame: a search walks every
    // object and costs more than the frame's step.
    int64_t _steps = 0;
    static constexpr int64_t kLookEverySteps = 4;
};

}  // namespace tavik::app
