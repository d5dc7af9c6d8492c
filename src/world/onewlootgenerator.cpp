#include "world/onewlootgenerator.h"

#include "foundation/dmodules.h"

namespace tindora::LootGenerator {
namespace {
struct State {
    CreateLoot createLoot;
};
}  // namespace

CreateLoot& createLoot() { return Modules::state<State>().createLoot; }
}  // namespace tindora::LootGenerator
