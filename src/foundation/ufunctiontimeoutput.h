// A developer's overlay of function timings: every "functionTime" {name, state} on
// the debug bus gets a row; a "start" notes the clock, any other state shows the
// milliseconds since, with the two clock readings.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "platform/display.h"

namespace tindora {

class FunctionTimeOutput {
  public:
    static constexpr double kRowHeight = 20;

    // Listens on the debug bus until the overlay goes away.
    static std::shared_ptr<FunctionTimeOutput> create();
    ~FunctionTimeOutput();
    FunctionTimeOutput(const FunctionTimeOutput&) = delete;
    FunctionTimeOutput& operator=(const FunctionTimeOutput&) = delete;

    void addWatch(const std::string& name);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Rect> console;
    std::map<std::string, std::shared_ptr<platform::Text>> timeOutputs;
    std::map<std::string, double> functionWorkTimes;
    double curItemY = 0;
    int itemCount = 0;

  private:
    FunctionTimeOutput() = default;
    void onFunctionTime(Event& e);
    Subscription listener_;
};

}  // namespace tindora
