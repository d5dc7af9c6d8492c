/*
 * Stacks three counters for amount, time and cost in one group, choosing the cost icon by
 * currency. Each counter is measured after insertion, and its box decides where the next one goes.
 */
#include "screens/ih/ihproductionitemview.h"

namespace tindora {

ProductionItemView::ProductionItemView(const std::string& iconPath, double amountValue, double timeValue,
                                       double costValue, bool useStarmoney) {
    group = platform::display::newGroup();
    const std::string icons = kIconsFolder;
    amount = std::make_shared<NumberWithIcon>(amountValue, iconPath,
                                              NumberWithIcon::Options{.textSize = 16, .prefix = "x"});
    time = std::make_shared<NumberWithIcon>(timeValue, icons + "Clock.png",
                                            NumberWithIcon::Options{.textSize = 16, .postfix = " sec"});
    cost = std::make_shared<NumberWithIcon>(costValue,
                                            icons + (useStarmoney ? "Starmoney3D.png" : "Money3D.png"),
                                            NumberWithIcon::Options{.textSize = 16});
    // Top to bottom, 5 px apart, each row's left edge on x = 0.
    double y = 0;
    for (const auto& counter : {amount, time, cost}) {
        group->insert(counter->group);
        const auto b = counter->group->localBox();
        // Subtracting the box's minimum cancels the counter's own origin. A first row spanning -10
        // to 10 gets y = 10, and the next row's top edge falls at 20 + 5 = 25.
        counter->group->x = -b.xMin;
        counter->group->y = y - b.yMin;
        y += b.height() + kGap;
    }
}

}  // namespace tindora
