#pragma once
// A module that follows the life of a round (a timer, a reward counter). The round calls these in
// registration order: Stop when the round ends, Pause / Resume with the round, Destroy when the
// round is destroyed.
namespace tavik {

class IGameModule {
public:
    virtual ~IGameModule() = default;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Destroy() = 0;
};

}  // namespace tavik
