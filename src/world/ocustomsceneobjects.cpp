/*
 * Attaches special behaviour to scene objects by their id and keeps a registry through which other
 * code can find those objects again. An island passes each of its objects to initIfNecessary while
 * it is being filled; an object with an entry in the behaviour table is set up and registered, and
 * getCustomObject looks it up later.
 */
#include "world/ocustomsceneobjects.h"

#include <functional>
#include <map>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "platform/touch.h"
#include "toolkit/events.h"
#include "toolkit/ulistenerutils.h"
#include "world/events.h"
#include "world/oisometriclevel.h"

namespace tindora::CustomSceneObjects {
namespace {
struct State {
    // Weak: the registry outlives the levels, and an object of a level that has
    // gone must not be handed out.
    std::map<int, std::weak_ptr<SceneObject>> registry;
};
State& state() { return Modules::state<State>(); }

void merchantBehaviour(SceneObject& object) {
    object.customBehaviourFunction = [] { EventBus::fireEvent(Event(events::openRoulette)); };
    // The handler holds the object weakly, so that it does not itself keep the object alive; a
    // release after the object has gone does nothing.
    std::weak_ptr<SceneObject> weak = std::static_pointer_cast<SceneObject>(object.shared_from_this());
    ListenerUtils::addReleaseHandler(object.group, [weak](platform::TouchEvent&) {
        auto o = weak.lock();
        // Read at the moment of the release: a tutorial may have wrapped it.
        if (o && o->customBehaviourFunction) o->customBehaviourFunction();
    });
}

using Behaviour = void (*)(SceneObject&);
const std::map<int, Behaviour>& behaviours() {
    static const std::map<int, Behaviour> kTable{{merchant, merchantBehaviour}};
    return kTable;
}
}  // namespace

void initIfNecessary(SceneObject& object, const IsometricLevel& level) {
    // An owner id marks a friend's island, so the island must have its ownerId before its objects
    // are placed.
    if (!level.ownerId.is_null()) return;
    auto it = behaviours().find(object.id);
    if (it == behaviours().end()) return;
    it->second(object);
    // A later object with the same id replaces the earlier one, so lookups give the newest
    // island's object.
    state().registry[object.id] = std::static_pointer_cast<SceneObject>(object.shared_from_this());
}

std::shared_ptr<SceneObject> getCustomObject(const std::variant<int, std::string>& key) {
    int id = 0;
    if (const int* n = std::get_if<int>(&key)) {
        id = *n;
    } else {
        static const std::map<std::string, int> kNames{{"supplyStore", supplyStore}, {"merchant", merchant}};
        auto it = kNames.find(std::get<std::string>(key));
        if (it == kNames.end()) return nullptr;
        id = it->second;
    }
    auto it = state().registry.find(id);
    if (it == state().registry.end()) return nullptr;
    auto object = it->second.lock();
    // An object can outlive its picture, so one whose group has been removed counts as gone too.
    if (!object || !object->group || object->group->removed()) return nullptr;
    return object;
}
}  // namespace tindora::CustomSceneObjects
