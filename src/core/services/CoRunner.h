#pragma once
// CoRunner: the host on which plain objects (the puzzle round, helpers without a component of
// their own) run routines. Created by AppService on the service object, reached through
// CoRunner::Instance(); a later CoRunner replaces the earlier as Instance.
//
// Routines run on this component (see engine/core/Routine.h): they start at once up to their
// first wait and stop when they end, when stopped here, or when the service object goes away.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tavik {

class CoRunner final : public engine::Component {
public:
    ~CoRunner() override;

    // The live runner, or null before AppService created it.
    static CoRunner* Instance();

    // Starts `routine` on this component; an empty handle when it could not start (logged by the
    // engine, e.g. on an inactive object).
    engine::RoutineHandle Run(engine::Routine routine);
    // Stops that routine; nothing for an empty, finished or foreign handle.
    void Stop(engine::RoutineHandle routine);
    // Stops every routine started here.
    void StopAll();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tavik
