// One entry of the object table as "asset_info.json" gives it, apart from the table's
// other declarations so that what only names objects needs no more than the JSON
// type's name.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/dobjectinfo.h"
#include "foundation/json.h"

namespace tindora {

struct ObjectRecord {
    int id = 0;
    std::string slug;
    std::vector<std::pair<double, double>> origin;  // by status: [0] unused, [1] used
    int size = 1;                                   // area in subcells, a square number
    std::optional<std::string> instrument;
    Json multicut;  // units of equipment per use; counts as 1 when missing or text
    double level = 0;
    double cost = 0;
    std::string type;
    Json json;  // the record as the file gives it
};

}  // namespace tindora
