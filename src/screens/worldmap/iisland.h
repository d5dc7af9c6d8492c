// An island on the world map: its picture, which the player taps to travel there
// once it is unlocked, and over its centre a badge that tells its state: locked until
// a level, dug so far (a bar of used tiles), or complete with its search spots
// coming back one by one. The map builds the islands, locks and unlocks them on level
// gains and hands them the events about tile use and search spots.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/dislandsinfo.h"
#include "foundation/devent.h"
#include "foundation/json.h"
#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

namespace IslandInfoPictures {
inline constexpr const char* kFolder = "zzResources/Interface/WorldMap/IslandInfo/";
inline constexpr const char* kLinearView = "zzResources/Interface/WorldMap/LinearView/";
}  // namespace IslandInfoPictures

class IslandLocked {
  public:
    explicit IslandLocked(double minLevel);
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> text;
};

class IslandProgress {
  public:
    explicit IslandProgress(int totalTiles);
    void setProgress(int usedTiles);

    int totalTiles = 0;
    std::shared_ptr<platform::Group> group;
    std::unique_ptr<ProgressBar> progress;
    std::shared_ptr<platform::Image> icon;
    std::shared_ptr<platform::Text> exactTileCounter;
};

// The search spots of a complete island: how many wait to be dug, and a pie of the
// part of the current regeneration period that has passed.
class ReusableTileInfo {
  public:
    explicit ReusableTileInfo(int mapId);
    void updateReusableTilesCount(const Event& e);  // field `count`
    void updateReuseCountdown(const Event& e);      // field `normalizedTimePassed`, 0 to 1
    int shown() const { return shown_; }

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> counter;
    std::unique_ptr<ProgressPie> countdown;
    std::shared_ptr<platform::Group> reuseBag;

  private:
    int shown_ = 0;
};

class IslandComplete {
  public:
    explicit IslandComplete(int mapId);
    void updateReusableTilesCount(const Event& e) { reusableTileCounter->updateReusableTilesCount(e); }
    void updateReuseCountdown(const Event& e) { reusableTileCounter->updateReuseCountdown(e); }

    std::shared_ptr<platform::Group> group;
    std::unique_ptr<ReusableTileInfo> reusableTileCounter;
};

// Holds the badge of one island and turns it from one state to another.
class IslandInfo {
  public:
    enum class Status { Locked, Progress, Complete };

    explicit IslandInfo(IslandsInfo::IslandStatus status);

    // Takes a fresh status and shows it; answers the status before and after.
    std::pair<Status, Status> update(IslandsInfo::IslandStatus status);
    void addUsedTile();
    void lock();
    void unlock();
    void updateReusableTilesCount(const Event& e);
    void updateReuseCountdown(const Event& e);

    bool isLocked() const { return status == Status::Locked; }
    bool isInProgress() const { return status == Status::Progress; }
    bool isComplete() const { return status == Status::Complete; }

    std::shared_ptr<platform::Group> group;
    IslandsInfo::IslandStatus islandStatus;
    Status status = Status::Locked;
    // The badge shown; one of the three.
    std::unique_ptr<IslandLocked> locked;
    std::unique_ptr<IslandProgress> progress;
    std::unique_ptr<IslandComplete> complete;

  private:
    void clear();
};

class Island : public std::enable_shared_from_this<Island> {
  public:
    // `record` {id, name, x, y} of the archipelago's layout; id 0 (or "homeIsland")
    // is the player's home island.
    static std::shared_ptr<Island> create(const Json& record, const std::string& picturePath);
    ~Island();

    double getMinLevel() const;
    void lock();
    void unlock();
    void update();
    void addUsedTile();
    void updateReusableTilesCount(const Event& e);
    void updateReuseCountdown(const Event& e);
    bool isHomeIsland() const { return homeIsland_; }
    // The badge's scale in the island's group (the map may show islands smaller).
    void setBadgeScale(double scale);
    bool tappable() const { return tapListener_ != 0; }

    int id = 0;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> picture;
    IslandsInfo::IslandStatus info;
    std::unique_ptr<IslandInfo> infoView;  // none for the home island

  private:
    Island() = default;
    void build(const Json& record, const std::string& picturePath);
    void travel();

    bool homeIsland_ = false;
    platform::ListenerId tapListener_ = 0;
};

}  // namespace tindora
