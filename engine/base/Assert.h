#pragma once
// Programming errors: an invariant the code itself keeps, or a contract a caller in this codebase
// broke. Bad data (a missing asset, a corrupt save, an unknown key) is not one: it keeps its log
// line and its neutral result.
//
//   MIRRUN_ASSERT(owner != nullptr, "an object is always held by its parent or its scene");
//
// When the condition is false the assertion handler runs with what failed and where. The default
// handler writes "Assertion failed: <message> (<condition>) at <file>:<line>" to the log as an
// error and aborts. A test or tool may install its own handler; when a handler returns, the code
// after the assertion goes on and takes its neutral path, so every assertion is followed by one.
// The check runs in every build; keep the condition cheap and free of side effects.
#include <functional>

namespace engine {

struct AssertFailure {
    const char* condition;
    const char* message;
    const char* file;
    int line;
};

using AssertHandler = std::function<void(const AssertFailure&)>;

// Replaces the handler and returns the previous one; an empty handler restores the default.
// Main thread only.
AssertHandler SetAssertHandler(AssertHandler handler);

// Runs the handler. Called by MIRRUN_ASSERT; rarely useful directly.
void AssertFailed(const AssertFailure& failure);

}  // namespace engine

#define MIRRUN_ASSERT(condition, message) \
    ((condition)                          \
         ? static_cast<void>(0)           \
         : ::engine::AssertFailed(::engine::AssertFailure{#condition, (message), __FILE__, __LINE__}))
