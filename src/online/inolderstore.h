// The older decoration store: the player's starmoney and caps as its header, a row
// of category buttons and a horizontal list of item tiles, each priced in caps or
// in three resources. Nothing loads or opens it; the home island's decoration store
// is the one in screens/store, whose classes share these names, hence the namespace.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/json.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwscrollbox.h"

namespace tindora::older {

// Three resource amounts in a row, each beside its icon.
class ResourceCostView {
  public:
    static constexpr double kGap = 2;
    ResourceCostView(double first, double second, double third);

    std::shared_ptr<platform::Group> group;
    std::vector<std::shared_ptr<NumberWithIcon>> counters;
};

// One tile of the list: the item's picture in its frame, its name along the top
// and its price at the lower left.
class StoreItem {
  public:
    using SelectHandler = std::function<void(const Json& item, const std::string& picture)>;
    static constexpr double kPictureWidth = 50;
    static constexpr double kPictureHeight = 48;
    static constexpr std::size_t kNameCharsPerLine = 20;

    StoreItem(const Json& item, const std::string& picturePath, SelectHandler onSelect);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> frame, picture;
    std::shared_ptr<platform::Group> name;
    // The caps price, or the three resource costs when the item has no caps price.
    std::shared_ptr<NumberWithIcon> money;
    std::shared_ptr<ResourceCostView> resources;

  private:
    JsonValue item_;
    std::string picturePath_;
    SelectHandler onSelect_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class StoreView {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Store/";
    static constexpr double kCounterGap = 10;
    static constexpr double kCategoryGap = 5;

    // Whether the list shows an item: it has a price (caps or a resource above 0),
    // and its object is neither one of the "p" objects nor the cave.
    static bool isListed(const Json& item, const std::string& objectName);

    StoreView();
    ~StoreView();
    StoreView(const StoreView&) = delete;
    StoreView& operator=(const StoreView&) = delete;

    CloseableWindow& frame() { return *window; }
    // Fills the list with the category's items; a record {iconPath, name, type}.
    void setCategory(const Json& category);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<CloseableWindow> window;
    std::shared_ptr<ScrollBox> itemView;
    StoreItem::SelectHandler itemSelectFunction;
    std::map<std::string, std::vector<std::shared_ptr<StoreItem>>> itemViewByCategory;
    // Set once, as the window is built.
    std::shared_ptr<NumberWithIcon> starmoney, money;
    std::vector<std::shared_ptr<platform::Group>> categoryButtons;

  private:
    std::shared_ptr<platform::Group> buildHeader();
    void buildCategoryRow(double top);

    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora::older
