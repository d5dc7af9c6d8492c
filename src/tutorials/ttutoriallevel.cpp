#include "tutorials/ttutoriallevel.h"

#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "foundation/systemconstants.h"
#include "world/lgamemanager.h"

namespace tindora {

std::shared_ptr<TutorialLevel> TutorialLevel::create() {
    std::shared_ptr<TutorialLevel> tutorial(new TutorialLevel());
    const bool digDone = !PersistanceManager::instance().loadValue("digTutorialComplete").is_null();
    if (!digDone && !SystemConstants::skipIslandTutorial) {
        setLevel(kTutorialMap, true);
    } else {
        setHomeIsland();
    }
    return tutorial;
}

}  // namespace tindora
