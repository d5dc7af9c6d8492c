/*
 * Builds the icons of both genders once and afterwards only switches which set is visible. Taps
 * and setSelected meet in select, which moves the one highlight shared by both sets, records the
 * name and then tells the screen.
 */
#include "screens/avatar/iagarmentcategoryicons.h"

#include "platform/events.h"

namespace tindora {

const std::map<std::string, GarmentCategorySet>& Icons() {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const std::map<std::string, GarmentCategorySet> table = {
        {"male",
         {CustomizationResourcesLoc + "Male/",
          {"Headwear", "Eyes", "Noses", "Mouths"},
          {"Mustaches", "Beards", "Shirts", "Pants", "Shoes"}}},
        {"female",
         {CustomizationResourcesLoc + "Female/",
          {"Headwear", "Eyes", "Nose", "Mouth", "Face_decor"},
          {"Shirts", "Pants", "Shoes"}}},
    };
    return table;
}

namespace {
const GarmentCategorySet& setOf(const std::string& gender) {
    // Anything but "female" counts as "male", so at() always finds an entry.
    return Icons().at(gender == "female" ? "female" : "male");
}
}  // namespace

GarmentCategoryIcons::GarmentCategoryIcons(SelectHandler selectHandler, const std::string& forGender)
    : categorySelectHandler(std::move(selectHandler)) {
    // Both sets must exist before the gender is set, which looks them up by name.
    for (const char* g : {"male", "female"}) icons[g] = buildSet(g);
    setIconsForGender(forGender);
}

std::shared_ptr<platform::Group> GarmentCategoryIcons::buildSet(const std::string& forGender) {
    using namespace platform::display;
    const GarmentCategorySet& set = setOf(forGender);
    auto rows = newGroup();
    rows->isVisible = false;
    double top = 0;
    for (const auto* row : {&set.top, &set.bottom}) {
        double left = 0, rowHeight = 0;
        for (const std::string& name : *row) {
            auto highlight = newImage(set.iconsLoc + "Highlights/" + name + ".png",
                                      platform::BaseDirectory::Resource, 0, 0, rows.get());
            auto icon =
                newImage(set.iconsLoc + name + ".png", platform::BaseDirectory::Resource, 0, 0, rows.get());
            // Positions are centres: icons 40 and 60 wide stand at x 20 and 70.
            icon->x = left + icon->width() / 2;
            icon->y = top + icon->height() / 2;
            highlight->x = icon->x;
            // A highlight 60 high behind a 40 high icon sits (60 - 40) / 4 = 5 lower than the
            // icon.
            highlight->y = icon->y + (highlight->height() - icon->height()) / 4;
            highlight->isVisible = false;
            std::weak_ptr<char> alive = alive_;
            icon->addEventListener(platform::events::tap,
                                   [this, alive, forGender, name](platform::TouchEvent&) {
                                       // The listener holds a bare this, so the token is tested
                                       // before any member is touched.
                                       if (!alive.expired()) select(forGender, name);
                                       return true;
                                   });
            byGender_[forGender][name] = {icon, highlight};
            left += icon->width();
            rowHeight = std::max(rowHeight, icon->height());
        }
        top += rowHeight;
    }
    return rows;
}

void GarmentCategoryIcons::setIconsForGender(const std::string& forGender) {
    gender = forGender == "female" ? "female" : "male";
    for (auto& [g, set] : icons) set->isVisible = g == gender;
    group = icons[gender];
    // The copy shares the pictures with byGender_, so highlightShown sees the current state. The
    // selection itself is not changed by a switch of gender.
    categoryIconsByName = byGender_[gender];
}

void GarmentCategoryIcons::setPosition(double x, double y) {
    for (auto& [g, set] : icons) {
        set->x = x;
        set->y = y;
    }
}

void GarmentCategoryIcons::select(const std::string& forGender, const std::string& name) {
    auto& set = byGender_[forGender];
    auto it = set.find(name);
    // An unknown name keeps the present selection and does not reach the handler.
    if (it == set.end()) return;
    // Put out before the new one is lit, so that choosing the same category again leaves it lit.
    if (shownHighlight_) shownHighlight_->isVisible = false;
    shownHighlight_ = it->second.highlight;
    shownHighlight_->isVisible = true;
    selected_ = name;
    // Called last, so a handler that reads selected() gets the new name.
    if (categorySelectHandler) categorySelectHandler(name);
}

void GarmentCategoryIcons::setSelected(const std::string& name) { select(gender, name); }

void GarmentCategoryIcons::deselectAll() {
    if (shownHighlight_) shownHighlight_->isVisible = false;
    shownHighlight_.reset();
    selected_.clear();
}

bool GarmentCategoryIcons::highlightShown(const std::string& name) const {
    auto it = categoryIconsByName.find(name);
    return it != categoryIconsByName.end() && it->second.highlight->isVisible;
}

}  // namespace tindora
