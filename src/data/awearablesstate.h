// Which garment item the avatar wears in each category, for both genders. A state
// made by create() shares the game's two tables (read from the database at load), so
// a change through one such state shows in every other; a deserialised state holds
// its own tables.
//
// The state is the player model's; dressing the avatar's graphics in it belongs to
// the island world, which defines assignToGraphics and assignDefault
// (world/avatar/awearablesstate.cpp).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "foundation/json.h"

namespace tindora {

class JSONAvatarGraphics;

class WearablesState {
  public:
    using GenderTable = std::map<std::string, int>;  // category -> item, counted from 1

    // Reads the stored garment rows over the defaults; idempotent.
    static void load();

    // A state over the game's tables ("new"); the gender defaults to the player's.
    static WearablesState create(const std::string& gender = {});
    // A state holding the serialised form {"male": {...}, "female": {...}}.
    static WearablesState deserialize(const Json& serialized);

    // The items a player wears before anything is stored.
    static GenderTable defaults(const std::string& gender);

    // Copies every category and item of `changes` into that gender's table.
    void set(const std::string& gender, const GenderTable& changes);
    const GenderTable& table(const std::string& gender) const;
    Json serialize() const;

    // Dresses the graphics in every garment of that gender: the front pictures on the
    // graphics facing the screen, the back ones on the graphics facing away.
    void assignToGraphics(const std::string& gender, JSONAvatarGraphics& front,
                          JSONAvatarGraphics* back = nullptr) const;
    // assignToGraphics of a fresh state over the game's tables.
    static void assignDefault(const std::string& gender, JSONAvatarGraphics& front,
                              JSONAvatarGraphics* back = nullptr);
    // Sets the gender and gives the state its own copy of the game's table of it.
    void setDefaultState(const std::string& gender);

    std::string gender;

  private:
    std::shared_ptr<GenderTable> male_;
    std::shared_ptr<GenderTable> female_;
};

}  // namespace tindora
