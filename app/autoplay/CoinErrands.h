#pragma once
// `mirrun --autoplay N --autoplay-coins`: between and during the bot's rounds, the coin errands a
// player runs, so that a run earns and spends coins the way play does:
//
//   after a won round   the win menu's claim (its coins), which leads back to the main menu
//   after a lost round  back to the main menu
//   in the main menu    a spin of the daily wheel when one is left (the free one, or one for a
//                       rewarded advertisement, which automated runs watch to the end); then the
//                       next round
//   during a round      each targeted hint paid in coins (hammer, bomb), once per round, when its
//                       button allows it and the player owns one or can pay its price; it is used
//                       on an occupied board cell between two drops
//
// It prints a ledger on stdout, one line each, flushed at once:
//   "autoplay ledger: saved coin=120 gamePlays=4 ..."  after every write of the resources save,
//                                                      every resource as the file now holds it
//   "autoplay ledger: spend coin=150 (HammerHint)"     before an action that may take coins
// so that a test that kills the game can tell a committed spend from a lost coin.
// Main thread only.
#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Object.h"

namespace tavik::menus::type1 {
class Spin;
}

namespace tavik::app {

class CoinErrands {
public:
    using LaunchNext = std::function<void()>;

    // Called when the bot has reported a round and wants the next one: the errands run, then
    // `launch` starts it.
    void AfterRound(LaunchNext launch);
    // The main menu is up for the first time: its errands, then `launch` starts round 1.
    void BeforeFirstRound(LaunchNext launch);
    // Once per frame before the bot's input. True while an errand holds the screen (the bot
    // waits meanwhile).
    bool Step();
    // Between two of the bot's drops in a round: uses a hint when one is due.
    void BetweenDrops();

private:
    enum class Stage { Idle, EndMenu, ToMainMenu, MainMenu, WheelOpen, Wheel };
    void Go(Stage stage);
    void Launch();
    void Subscribe();
    bool InMainMenu() const;
    bool OpenWheel();
    bool PressSpin();

    Stage _stage = Stage::Idle;
    float _stageSince = 0.f;  // game time when the stage began
    bool _spinSeen = false;
    float _spinEndedAt = -1.f;
    LaunchNext _launch;
    engine::Ref<menus::type1::Spin> _spin;
    engine::Connection _onSaved;
};

}  // namespace tavik::app
