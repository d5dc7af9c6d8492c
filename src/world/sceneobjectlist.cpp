#include "world/sceneobjectlist.h"

#include <algorithm>

namespace tindora {

namespace {
// The first member whose back key reaches the thing's front key, 0-based; the
// back keys are kept beside the members so the scan stays in one small array.
size_t insertionIndex(const std::vector<int>& backKeys, int frontKey) {
    for (size_t i = 0; i < backKeys.size(); ++i) {
        if (backKeys[i] >= frontKey) return i;
    }
    return backKeys.size();
}

// The rule is not a total order: the outcome depends on walking the members in
// their current order, each inserted into the list built so far.
std::vector<SceneObjectList::Member> ordered(const std::vector<SceneObjectList::Member>& members) {
    std::vector<SceneObjectList::Member> result;
    std::vector<int> backKeys;
    result.reserve(members.size());
    backKeys.reserve(members.size());
    for (const auto& m : members) {
        const size_t at = insertionIndex(backKeys, m->frontKey());
        result.insert(result.begin() + static_cast<std::ptrdiff_t>(at), m);
        backKeys.insert(backKeys.begin() + static_cast<std::ptrdiff_t>(at), m->backKey());
    }
    return result;
}
}  // namespace

void SceneObjectList::add(Member member) {
    objects_.push_back(std::move(member));
    sorted_ = false;
}

void SceneObjectList::addSorted(Member member) {
    add(std::move(member));
    sort();
}

void SceneObjectList::remove(const SortMember* member) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const Member& m) { return m.get() == member; });
    if (it == objects_.end()) return;
    objects_.erase(it);
    sorted_ = false;
}

void SceneObjectList::removeAllFromScene() {
    while (!objects_.empty()) {
        objects_.back()->destroyGroup();
        objects_.pop_back();
    }
    sorted_ = false;
}

const std::vector<SceneObjectList::Member>& SceneObjectList::sort() {
    objects_ = ordered(objects_);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->setSortIndex(static_cast<int>(i) + 1);
    sorted_ = true;
    return objects_;
}

void SceneObjectList::sortFast() { objects_ = ordered(objects_); }

int SceneObjectList::getOrderOfItem(const SortExtents& thing) {
    if (!sorted_) sort();
    const int front = thing.frontKey();
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->backKey() >= front) return static_cast<int>(i) + 1;
    }
    return count() + 1;
}

ObjectMap<SortMember> SceneObjectList::placeObjectsInListOnMap() const {
    ObjectMap<SortMember> map;
    for (const auto& m : objects_) {
        const Isometry::Cell at = m->firstSubcell();
        map.set(at.x, at.y, m.get());
    }
    return map;
}

namespace Islands {
ObjectMap<SortMember> getObjectMap(int /*side*/, const SceneObjectList& list) {
    return list.placeObjectsInListOnMap();
}
}  // namespace Islands

}  // namespace tindora
