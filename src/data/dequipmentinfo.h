// The five consumable equipment items that some obstacles need, counted in memory
// and in the database, and spent one use at a time.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "foundation/json.h"

namespace tindora {

struct UsableObject;

namespace EquipmentInfo {
struct EquipmentEntry {
    std::string id;
    int amount = 0;
};

// The ids in their display order: dynamite 1, vegetables 2, wrench 3, meat 4, rum 5.
const std::vector<std::string>& ids();

// Reads the stored counts over the defaults. Idempotent.
void load();

int getEquipmentCount(const std::string& id);
// Adds the amount (negative to spend) and fires "equipment" {id, count}.
void addEquipment(const std::string& id, int amount);
void spendEquipment(const std::string& id, int amount);
// False, after an "error" "notEnoughEquipment", when fewer than `needed` are left.
// The error's record carries the object being used as the event's field
// "objectBeingUsed" (a UsableObject*), since a record of JSON cannot hold it.
bool canUseEquipment(const std::string& id, int needed, UsableObject* object = nullptr);
// canUseEquipment, then spends `needed`.
bool tryToUseEquipment(const std::string& id, int needed, UsableObject* object = nullptr);

// The five items in display order, read afresh from the database over the defaults.
std::vector<EquipmentEntry> getSortedEquipment();
std::map<std::string, int> getAllEquipmentCount();
// Sets, stores and announces ("equipment") every count of the map.
void setEquipmentCounts(const std::map<std::string, int>& counts);
std::map<std::string, int> getDefaultEquipmentCounts();

std::string getImagePath(const std::string& id);

double getEnergyCost();
double getBaseMoney();
double getXpForObject(const UsableObject& object);
double getStarmoneyCost(const std::string& id, int units = 1);
}  // namespace EquipmentInfo

}  // namespace tindora
