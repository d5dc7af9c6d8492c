// The decoration store of the home island: the player's caps, starmoney and
// crystals as its header, a row of categories and the tiles of one category in a
// scroll box, built ten at a time behind the spinner. Choosing a tile closes the
// store and hands the object to the island's buy mode. The windows cache builds
// the store anew at each opening and destroys it when it closes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/json.h"
#include "foundation/ubackgroundthread.h"
#include "screens/store/instoreitem.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwresourceoutput.h"
#include "toolkit/iwscrollbox.h"

namespace tindora {

class StoreView : public CachedWindow {
  public:
    static inline const std::string folder = "zzResources/Interface/Store/";
    static constexpr const char* kFirstCategory = "tree";
    static constexpr int kItemsPerTick = 10;
    static constexpr double kTickMs = 30;

    // Registers the screen with the windows cache; idempotent.
    static void loadModule();
    static std::shared_ptr<StoreView> create();
    ~StoreView() override;

    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *window_; }
    CloseableWindow& frame() { return *window_; }
    // After the slide-in: the first category.
    void load() override { setCategory(kFirstCategory); }
    void cleanup() override;

    void setCategory(const std::string& name);
    void onLoad();
    void startLoading() {}

    std::shared_ptr<ResourceOutput> resourceView;
    std::vector<std::pair<std::string, std::shared_ptr<platform::Group>>> categoryButtons;
    std::shared_ptr<ScrollBox> itemsView;
    std::string category;
    std::vector<std::shared_ptr<StoreItem>> items;
    bool loading = false;
    StoreItem::SelectHandler itemSelectHandler;

  private:
    StoreView() = default;
    void build();
    void buildCategoryRow(platform::Group& parent, double y);
    // Ends a load under way: nothing more is built and its end is not run.
    void stopLoading();

    std::shared_ptr<CloseableWindow> window_;
    // Tiles built so far wait here, hidden, until the whole category is built.
    std::shared_ptr<platform::Group> waiting_;
    BackgroundRun load_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
