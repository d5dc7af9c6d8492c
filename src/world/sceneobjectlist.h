// Depth ordering: the level keeps its scene objects in a list whose order is the
// drawing order (the first member is drawn first, at the bottom), derived from the
// four sort extents every member carries. The same test tells where the walking
// character, which is not a member, goes between them.
#pragma once
#include <memory>
#include <vector>

#include "platform/display.h"
#include "world/islands.h"

namespace tindora {

// In subcells; rows follow x, columns follow y. endingRow is carried, never read.
struct SortExtents {
    int startingRow = 0;
    int endingRow = 0;
    int startingColumn = 0;
    int endingColumn = 0;

    // The diagonal of the top corner of a member.
    int backKey() const { return startingColumn + startingRow; }
    // The diagonal of the left corner of a thing being placed.
    int frontKey() const { return startingRow + endingColumn; }
};

// What the list orders: scene objects, a visiting friend's avatar.
class SortMember : public SortExtents {
  public:
    virtual ~SortMember() = default;
    int sortIndex = 0;
    // The member's first subcell (its own x and y).
    virtual Isometry::Cell firstSubcell() const = 0;
    virtual void setSortIndex(int index) { sortIndex = index; }
    // Takes the member's pictures out of the scene (the island layout of the developer tools).
    virtual void destroyGroup() {}
    // The member's display group, drawn in list order; none for a member without pictures.
    virtual std::shared_ptr<platform::Group> displayGroup() const { return nullptr; }
};

class SceneObjectList {
  public:
    using Member = std::shared_ptr<SortMember>;

    void add(Member member);
    void addSorted(Member member);
    // Removes the first occurrence; a thing that is not a member changes nothing.
    void remove(const SortMember* member);
    void removeAllFromScene();

    // Reorders the members, numbers them from 1 through setSortIndex, and returns them.
    const std::vector<Member>& sort();
    // The same order in place, without renumbering; the game never calls it.
    void sortFast();

    // Where a thing would be drawn: 1 to count + 1; sorts first when needed.
    int getOrderOfItem(const SortExtents& thing);

    // The one iterator; walks always start with reset().
    void reset() { iteratorPosition = 0; }
    bool hasNext() const { return iteratorPosition < count(); }
    const Member& next() { return objects_[iteratorPosition++]; }

    // Each member entered at its own (x, y); a later member replaces an earlier one.
    ObjectMap<SortMember> placeObjectsInListOnMap() const;

    const std::vector<Member>& objects() const { return objects_; }
    int count() const { return static_cast<int>(objects_.size()); }
    bool sorted() const { return sorted_; }

    int iteratorPosition = 0;

  private:
    std::vector<Member> objects_;
    bool sorted_ = true;
};

namespace Islands {
// The object map the list builds (placeObjectsInListOnMap); the game never calls it.
ObjectMap<SortMember> getObjectMap(int side, const SceneObjectList& list);
}  // namespace Islands

}  // namespace tindora
