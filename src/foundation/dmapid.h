// The id of an island map. An exploration island is a whole number (its map file is
// "M<number>.pms", its rows in the database are keyed by that number); the player's
// home island has the key "homeIsland" of its own.
//
// Ids enter from map files, the database, server replies and events, each of which
// reads them through MapId::parse (text) or MapId::fromJson (a number or a text), so
// that all of them agree on what is an id: a number that is whole and not negative,
// given as a number or written in plain decimal digits ("12"; not "12.0", " 12",
// "+12", "1e1", "-3", "" or a number past the range of int).
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json.h"

namespace tindora {

class MapId {
  public:
    static constexpr const char* kHomeIslandKey = "homeIsland";

    // An exploration island the game itself names (setLevel(24)); implicit, so that a
    // number stands where an id is asked. Numbers from outside go through fromJson.
    constexpr MapId(int number) : number_(number) {}  // NOLINT(google-explicit-constructor)
    static constexpr MapId homeIsland() { return MapId(); }

    // The id a text names, or nothing when it names none.
    static std::optional<MapId> parse(std::string_view text);
    // The same of a JSON value: a whole number, or a text as parse reads it.
    static std::optional<MapId> fromJson(const Json& value);

    bool isHomeIsland() const { return !number_; }
    // The number of an exploration island; nothing for the home island.
    std::optional<int> number() const { return number_; }
    // "12" or "homeIsland": the text by which files and tables name the island.
    std::string key() const;
    // 12 or "homeIsland": the id as the events and the database carry it.
    Json toJson() const;

    friend bool operator==(const MapId&, const MapId&) = default;
    friend auto operator<=>(const MapId&, const MapId&) = default;

  private:
    constexpr MapId() = default;
    std::optional<int> number_;  // none: the home island
};

}  // namespace tindora
