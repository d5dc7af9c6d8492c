// Loading and resetting the game's modules. A module with load-time work has an
// idempotent load(); a module with state registers how to forget it, so that tests
// can start every case from a fresh process state.
#pragma once
#include <cstddef>
#include <functional>

namespace tindora {

namespace Modules {
// Registers a reset function; resetAll() runs them in reverse order of registration.
void onReset(std::function<void()> reset);
// Forgets every module's state (between tests). Modules load again on their next load().
void resetAll();
// How many resets are registered: a module registers once, however often it loads.
std::size_t registeredResets();

// The state record of a module, made on first use and put back to a new record by
// resetAll(). Every module's State is a type of its own, so each has its own record.
// A State that holds timers or listeners of the engine gives them back in a member
// `void release()`, which the reset calls before the new record replaces it.
template <typename State>
State& state() {
    static State record;
    static const bool registered = (onReset([] {
                                        if constexpr (requires { record.release(); }) record.release();
                                        record = State{};
                                    }),
                                    true);
    (void)registered;
    return record;
}
}  // namespace Modules

}  // namespace tindora
