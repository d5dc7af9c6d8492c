// The column of worn tools at the right edge of the heads-up display: a small
// picture for every tool that is not in perfect state. A tool that wears slides in
// from far left, grown thirty times and fading in; a status change swaps its
// picture in place; a repaired tool slides out to the right while the tools below
// move up one row. Entrances that come together start one after another.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dsubscription.h"
#include "platform/display.h"
#include "platform/tween.h"

namespace tindora {

class ToolStateWidget {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/ToolStates/";
    ToolStateWidget(std::string toolId, const std::string& status);
    // Shows the picture of the status.
    void setState(const std::string& status);

    std::string toolId;
    std::string status;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> curStateImage;
    int index = 0;  // the row, from 1
    double targetY = 0;
    platform::TweenId move = 0;
};

class ToolStates {
  public:
    static constexpr double kRowHeight = 30;
    static constexpr double kEnterMs = 1100;
    static constexpr double kEntranceGapMs = 900;
    static constexpr double kEnterScale = 30;

    // Remembers the clock for the spacing of entrances; idempotent.
    static void load();
    static std::unique_ptr<ToolStates> create();
    ~ToolStates();
    ToolStates(const ToolStates&) = delete;
    ToolStates& operator=(const ToolStates&) = delete;

    // "Perfect" takes the tool out; any other status brings it in or changes its picture.
    void setState(const std::string& toolId, const std::string& status);

    std::shared_ptr<platform::Group> group;
    std::map<std::string, std::shared_ptr<ToolStateWidget>> toolWidgets;
    std::vector<std::shared_ptr<ToolStateWidget>> orderedToolWidgets;
    std::map<std::string, std::shared_ptr<ToolStateWidget>> cached;

  private:
    ToolStates() = default;
    void enter(const std::string& toolId, const std::string& status);
    void leave(const std::shared_ptr<ToolStateWidget>& widget);
    void renumber();

    Subscriptions listeners_;
};

}  // namespace tindora
