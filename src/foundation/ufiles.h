// The reader of the game's JSON data files.
#pragma once
#include <optional>
#include <string>

#include "foundation/json.h"

namespace tindora {

// Reads a file of the resource directory as JSON. A missing or invalid file gives
// nothing, with a line on standard error naming the file and the parse error.
std::optional<Json> loadInfo(const std::string& file);

// A number of a data file or a server reply: a number, or a number written as
// decimal text (the whole text); nothing otherwise.
std::optional<double> dataNumber(const Json& value);

// An id as the text that keys a map: texts as they are, whole numbers without a
// fraction ("12", not "12.0"), anything else as its JSON text.
std::string idText(const Json& id);

}  // namespace tindora
