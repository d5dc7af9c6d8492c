#include "platform/analytics.h"

#include <iostream>

namespace platform::analytics {
namespace {
struct State {
    bool initialized = false;
    std::vector<std::string> events;
    bool echo = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

// The key only identifies the game to the service; it is not kept here.
void init(const std::string&) { state().initialized = true; }
bool initialized() { return state().initialized; }
void logEvent(const std::string& name) {
    state().events.push_back(name);
    if (state().echo) std::cout << "Analytics: " << name << "\n";
}
void setEcho(bool on) { state().echo = on; }
const std::vector<std::string>& loggedEvents() { return state().events; }
void reset() { state() = State{}; }

}  // namespace platform::analytics
