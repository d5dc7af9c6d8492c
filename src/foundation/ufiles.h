// The reader of the game's JSON data files.
#pragma once
#include <optional>
#include <string>

#include "foundation/devent.h"

// Reads a file of the resource directory as JSON. A missing or invalid file gives
// nothing, with a line on standard error naming the file and the parse error.
std::optional<Json> loadInfo(const std::string& file);
