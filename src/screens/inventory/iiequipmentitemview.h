// One kind of equipment in the inventory: its picture with the count owned, and
// the button that orders more from the merchant's roulette.
#pragma once
#include <memory>
#include <string>

#include "data/dequipmentinfo.h"
#include "platform/display.h"

namespace tindora {

class EquipmentItemView {
  public:
    static inline const std::string folder = "zzResources/Interface/Inventory/Equipment/";
    static constexpr double kGap = 5;

    explicit EquipmentItemView(const EquipmentInfo::EquipmentEntry& entry);
    EquipmentItemView(const EquipmentItemView&) = delete;
    EquipmentItemView& operator=(const EquipmentItemView&) = delete;

    void setCount(int count);

    std::string id;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> itemCounter;
    std::shared_ptr<platform::Group> orderButton;

  private:
    void placeCounter();
    std::shared_ptr<platform::Image> itemBackground_;
};

}  // namespace tindora
