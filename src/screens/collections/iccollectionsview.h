// The collections screen: the treasure collections the player can find, two to a
// page of a pager the player drags. Each collection shows its name, its five
// treasures with the number owned, the island group that hides them and its reward;
// an assembled collection's reward is a button that trades one of each treasure for
// it. While open the screen follows treasure gains, assemblies and trades.
//
// Opened by the heads-up display's Collections icon (destroyed when it closes) and by
// "showMenu" {menu = CollectionsView, args = a collection id}, as the treasure toast
// sends it (then kept, and opened at that collection's page when its pages exist).
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/dcollectionsinfo.h"
#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "foundation/ubackgroundthread.h"
#include "toolkit/iccollectionitem.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwdiscreetscrollbox.h"

namespace tindora {

// The reward of a collection: crystals, experience and caps; once assembled, a
// button that trades the collection.
class CollectionValueView {
  public:
    CollectionValueView(Json collection, std::function<void()> onTrade);
    void setComplete(bool flag);

    JsonValue data;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> unassembledView;
    std::shared_ptr<platform::Group> completeView;  // while complete
    bool isComplete = false;

  private:
    std::shared_ptr<platform::Group> buildPlain();
    std::shared_ptr<platform::Group> buildAssembled();
    std::function<void()> onTrade_;
    std::vector<std::unique_ptr<NumberWithIcon>> plainCounters_, assembledCounters_;
};

class SingleCollectionView : public std::enable_shared_from_this<SingleCollectionView> {
  public:
    static constexpr double kWidth = 380;

    static std::shared_ptr<SingleCollectionView> create(const Json& collection);

    void addTreasure(int treasureId, int amount);
    void setTreasureCounters(const CollectionsInfo::Counts& counts);
    void setComplete(bool flag);
    const CollectionsInfo::Counts& getOwnedItems() const { return ownedItems; }
    // Shows the stored counts again; the complete state stays as it is.
    void update();
    // The reward button's trade.
    void trade();

    int id = 0;
    JsonValue collection;
    std::shared_ptr<platform::Group> group;
    std::array<std::unique_ptr<CollectionItem>, 5> items;
    double itemWidth = 0;
    std::shared_ptr<platform::Image> arrow;
    std::unique_ptr<CollectionValueView> collectionValueView;
    CollectionsInfo::Counts ownedItems{};
    bool isComplete = false;

  private:
    SingleCollectionView() = default;
    void build();
};

// Two collections one above the other, a separator between them.
class CollectionsPage {
  public:
    static constexpr double kHeight = 236;

    CollectionsPage(std::shared_ptr<SingleCollectionView> top, std::shared_ptr<SingleCollectionView> bottom);
    void setTop(std::shared_ptr<SingleCollectionView> view);
    void setBottom(std::shared_ptr<SingleCollectionView> view);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<SingleCollectionView> top, bottom;
    std::shared_ptr<platform::Image> separator;
};

class CollectionsView : public CachedWindow,
                        public ScreenWindow,
                        public std::enable_shared_from_this<CollectionsView> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Collections/";
    static constexpr int kPerTick = 2;
    static constexpr double kTickMs = 50;

    // Registers the screen with the windows cache (the module's load). Idempotent.
    static void loadModule();
    static std::shared_ptr<CollectionsView> create();
    ~CollectionsView() override;

    // The five owned counts of a collection as stored.
    static CollectionsInfo::Counts getTreasureCount(int collectionId);

    // CachedWindow.
    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *this; }
    void load() override { loadPages(); }
    void cleanup() override;

    // ScreenWindow: opening registers the listeners, opens the frame, then onOpen.
    void open(const Event& args) override;
    void close() override { window_->close(); }
    int addCloseHandler(CloseHandler handler) override;

    void loadPages();
    void startLoading();
    void onLoad();
    void onOpen(const Event& args);
    bool pagesExist() const { return pagesShown_; }
    bool building() const { return build_.running(); }

    std::shared_ptr<CloseableWindow> frame() const { return window_; }
    std::shared_ptr<DiscreetScrollBox> contentsArea;
    std::map<int, std::shared_ptr<SingleCollectionView>> collectionViews;
    std::map<int, int> collectionPageById;
    std::shared_ptr<CollectionsPage> lastCollectionPage;
    std::vector<std::shared_ptr<CollectionsPage>> pages;  // the pager's
    bool cancelled = false;

  private:
    CollectionsView() = default;
    void build();
    void listen();
    void onTreasureAdd(Event& e);
    void addLateCollection(int collectionId);
    void dropPages(std::vector<std::shared_ptr<CollectionsPage>>& list);
    void discardBuild();
    void showPages();

    std::shared_ptr<CloseableWindow> window_;
    std::shared_ptr<platform::Group> waiting_;  // pages being built, hidden
    std::vector<std::shared_ptr<CollectionsPage>> building_;
    Subscriptions listeners_;
    BackgroundRun build_;
    bool pagesShown_ = false;
};

}  // namespace tindora
