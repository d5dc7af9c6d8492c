#include "tutorials/ttutoriallevel.h"

#include "data/dpersistancemanager.h"
#include "foundation/systemconstants.h"
#include "tutorials/thomeislandtutorial.h"
#include "world/lgamemanager.h"

namespace tindora {

std::shared_ptr<TutorialLevel> TutorialLevel::create() {
    std::shared_ptr<TutorialLevel> tutorial(new TutorialLevel());
    const bool digDone = !PersistanceManager::instance().loadValue("digTutorialComplete").is_null();
    if (!digDone && !SystemConstants::skipIslandTutorial) {
        setLevel(kTutorialMap, true);
    } else {
        HomeIslandTutorial::create();
    }
    return tutorial;
}

}  // namespace tindora
