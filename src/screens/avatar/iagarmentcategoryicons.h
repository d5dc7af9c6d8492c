// The garment categories of the appearance screen, as icons in two rows per gender:
// a tap on an icon lights its highlight (one at a time on the screen) and hands
// the category's name to the screen.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace tindora {

// The appearance screen's pictures, unless said otherwise.
inline const std::string CustomizationResourcesLoc = "zzResources/Interface/AvatarCustomization/";

// One gender's categories: the folder of their icons and the two rows shown one
// above the other. The names are those of the clothes data.
struct GarmentCategorySet {
    std::string iconsLoc;
    std::vector<std::string> top, bottom;
};
// "male" and "female".
const std::map<std::string, GarmentCategorySet>& Icons();

class GarmentCategoryIcons {
  public:
    using SelectHandler = std::function<void(const std::string& category)>;

    GarmentCategoryIcons(SelectHandler selectHandler, const std::string& gender);
    GarmentCategoryIcons(const GarmentCategoryIcons&) = delete;
    GarmentCategoryIcons& operator=(const GarmentCategoryIcons&) = delete;

    // Shows the set of that gender and hides the other.
    void setIconsForGender(const std::string& gender);
    // The top-left corner of both sets.
    void setPosition(double x, double y);
    const std::map<std::string, std::shared_ptr<platform::Group>>& getIconSets() const { return icons; }
    // Selects the icon of that name in the set shown, as a tap would.
    void setSelected(const std::string& name);
    void deselectAll();

    // The category selected last, "" when none.
    const std::string& selected() const { return selected_; }
    bool highlightShown(const std::string& name) const;

    SelectHandler categorySelectHandler;
    std::map<std::string, std::shared_ptr<platform::Group>> icons;  // by gender
    std::shared_ptr<platform::Group> group;                         // the set shown
    std::string gender;

    struct CategoryIcon {
        std::shared_ptr<platform::Image> icon, highlight;
    };
    // By category name, of the set shown.
    std::map<std::string, CategoryIcon> categoryIconsByName;

  private:
    std::shared_ptr<platform::Group> buildSet(const std::string& forGender);
    void select(const std::string& forGender, const std::string& name);

    std::map<std::string, std::map<std::string, CategoryIcon>> byGender_;
    std::shared_ptr<platform::Image> shownHighlight_;
    std::string selected_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
