/*
 * Keeps one process-wide handler for failed assertions, and logs the failure and aborts when none
 * is installed.
 */
#include "engine/base/Assert.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Built on first use, so an assertion that fails during static initialisation still finds a
// constructed handler.
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) { return std::exchange(Handler(), std::move(handler)); }

void AssertFailed(const AssertFailure& failure) {
    if (Handler()) {
        Handler()(failure);
        return;
    }
    Log::Error(Format("Assertion failed: {0} ({1}) at {2}:{3}", std::string(failure.message),
                      std::string(failure.condition), std::string(failure.file), failure.line));
    std::abort();
}

}  // namespace engine
