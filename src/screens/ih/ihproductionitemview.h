// One offer of a production order as three counters in a column: how many, how long
// it takes, what it costs (in caps or starmoney).
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class ProductionItemView {
  public:
    static constexpr const char* kIconsFolder = "zzResources/Interface/Icons/";
    static constexpr double kGap = 5;

    ProductionItemView(const std::string& iconPath, double amount, double time, double cost,
                       bool useStarmoney);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<NumberWithIcon> amount, time, cost;
};

}  // namespace tindora
