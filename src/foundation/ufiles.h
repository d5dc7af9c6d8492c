// The reader of the game's JSON data files.
#pragma once
#include <optional>
#include <string>

#include "foundation/json.h"

namespace tindora {

// What a table's file must hold at its top.
enum class TableShape { any, object, list };
// Whether the game can run without the table.
enum class TableNeed { optional, required };

// Reads a table of the resource directory: the whole file, parsed as JSON, of the
// given shape. Otherwise nothing, with one line on standard error naming the file
// and what is wrong with it (where a parse stopped, never the file's bytes). A
// required table that cannot be read is noted: the launch stops on it.
// `check`, when given, says what else keeps the parsed table from being one.
using TableCheck = std::optional<std::string> (*)(const Json& table);
std::optional<Json> loadTable(const std::string& file, TableShape shape = TableShape::any,
                              TableNeed need = TableNeed::optional, TableCheck check = nullptr);
// The first required table that could not be read since the modules were last
// forgotten, or nothing.
std::optional<std::string> refusedRequiredTable();

// loadTable of any shape, optional.
std::optional<Json> loadInfo(const std::string& file);

// A number of a data file or a server reply: a number, or a number written as
// decimal text (the whole text); nothing otherwise.
std::optional<double> dataNumber(const Json& value);

// An id as the text that keys a map: texts as they are, whole numbers without a
// fraction ("12", not "12.0"), anything else as its JSON text.
std::string idText(const Json& id);

}  // namespace tindora
