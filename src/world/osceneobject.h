// What stands on an island and can be used: the fields of a usable object that the
// data tables read. Scene objects and dig tiles share them.
#pragma once
#include <string>

#include "data/dobjectinfo.h"

struct UsableObject {
    virtual ~UsableObject() = default;

    int id = 0;  // object id of the object table; -1 for a search spot, 0 for a dig tile
    double x = 0, y = 0;  // first (top-left) subcell, counted from 1
    int width = 1, height = 1, size = 1;  // extent in subcells
    UsableObjectInfo::Type type = UsableObjectInfo::Type::PlaceableObject;
    UsableObjectInfo::Status status = UsableObjectInfo::Status::Unused;
    std::string instrument;  // the tool or equipment that uses the object
    int equipmentCost = 0;   // units of equipment one use consumes
};
