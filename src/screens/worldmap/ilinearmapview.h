// The island map: one page for every island group the player's level has opened, in
// map order, then a locked page that previews the next group. Each page shows the
// group's islands over its decorations (sea creatures among them, which pause while
// the player drags the pages); a tap on an open island closes the map and goes there.
// The bottom corners hold the treasure counter, which shows the collections the group
// hides, and the count of the group's complete islands, which leads to their replay.
//
// Built on its first request and kept for the rest of the run; its pages are built
// once, on the first showing, and then kept current by the bus, open or closed.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "foundation/ubackgroundthread.h"
#include "screens/worldmap/iisland.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwwindowwithdiscreetscroll.h"

namespace tindora {

namespace MapPositioningConstants {
inline constexpr double archipelagoOffsetX = -23;
inline constexpr double archipelagoOffsetY = 10;
}  // namespace MapPositioningConstants

class MapDecoration {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/WorldMap/Decorations/";
    static bool isAnimatedName(const std::string& name);

    // `record` {name, x, y}; writes `isAnimated` into it.
    explicit MapDecoration(Json& record);
    void stop();
    void animate();
    bool isAnimated() const { return static_cast<bool>(sprite); }

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<GrabbedSprite> sprite;
};

class MapSegment {
  public:
    // `archipelago` {path, data = {islands, objects}}.
    explicit MapSegment(const Json& archipelago);
    const std::map<int, std::shared_ptr<Island>>& getIslandsById() const { return islandsById; }
    const std::vector<std::shared_ptr<MapDecoration>>& getAnimatedObjects() const { return animatedObjects; }

    // The page's content is laid out for a whole screen; the pager shows pages of
    // its page area, so `scaler` fits the content into it, the badges kept readable.
    static constexpr double kBadgeScale = 0.75;

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> scaler;
    std::shared_ptr<platform::Group> offsets;
    std::map<int, std::shared_ptr<Island>> islandsById;
    std::vector<std::shared_ptr<Island>> islands;  // in layout order
    std::vector<std::shared_ptr<MapDecoration>> animatedObjects;
    std::vector<std::shared_ptr<MapDecoration>> decorations;
};

class LinearMapView : public CachedWindow, public std::enable_shared_from_this<LinearMapView> {
  public:
    static constexpr const char* kLinearView = "zzResources/Interface/WorldMap/LinearView/";
    static constexpr double kPageMs = 100;
    // The corner counters' pictures are drawn for a larger screen than the frame's strip.
    static constexpr double kCounterScale = 0.6;

    // Registers the screen with the windows cache (the module's load). Idempotent.
    static void loadModule();
    static std::shared_ptr<LinearMapView> create();
    ~LinearMapView() override;

    // CachedWindow.
    std::shared_ptr<platform::Group> group() override { return segmentScroller->group; }
    ScreenWindow& window() override { return *segmentScroller->window; }
    void load() override;

    void startLoading() {}
    void onLoad();
    void stopAllAnimations();
    void startAllAnimations();
    bool building() const { return build_.running(); }
    bool ready() const { return ready_; }

    std::shared_ptr<WindowWithDiscreetScroll> segmentScroller;
    std::vector<std::shared_ptr<MapSegment>> mapSegments;
    std::shared_ptr<MapSegment> lockedSegment;
    std::shared_ptr<platform::Group> lockedOverlay;
    std::map<int, std::shared_ptr<Island>> islandsById;
    std::map<double, std::vector<std::shared_ptr<Island>>> islandsByMinLevel;
    std::vector<std::shared_ptr<MapDecoration>> animatedObjects;
    int curLastArchipelago = 0;
    bool loaded = false;

    // The two counters of the bottom corners.
    std::shared_ptr<platform::Group> treasureCounter;
    std::shared_ptr<platform::Group> reusableIslandsGroup;
    std::shared_ptr<platform::Text> reusableIslandsCounter;
    void setReusableIslands(int n);
    void incReusableIslands() { setReusableIslands(reusableIslands_ + 1); }
    void updateReusableIslands();
    int reusableIslands() const { return reusableIslands_; }

  private:
    LinearMapView() = default;
    void build();
    void listen();
    std::shared_ptr<MapSegment> addSegment(int index);
    void appendLockedPage();
    void addCounters();
    void onLevel(double level);
    void addMissingPages(int upTo);
    Island* badged(const Event& e, const char* field);

    Subscriptions listeners_;
    BackgroundRun build_;
    bool ready_ = false;
    bool levelGainedWhileBuilding_ = false;
    int reusableIslands_ = 0;
};

}  // namespace tindora
