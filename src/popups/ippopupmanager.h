// Presents the game's pop-ups: builds one from its single argument, slides it in
// from the right in 300 ms over its own cover and plays the opening sound. There is
// no queue and no limit: each shows at once on top of the others and closes itself;
// the manager keeps no reference to it.
//
// The pop-ups are found by their class names in a registry that each pop-up's
// module fills when it loads. A name nobody registered shows nothing and prints one
// line naming the missing pop-up. From its loading on, the manager also hears the
// events that open a pop-up by themselves: "levelUpdate", "islandComplete" (only a
// reward above zero), "collectionAssembled", "showPromoCodeWindow" and
// "showPromoCampaignWindow".
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

namespace PopupManager {

// What a pop-up is built from: its one argument, and the game object it acts on when
// there is one (the need-equipment pop-up's interrupted obstacle).
struct Argument {
    JsonValue value;
    std::any object{};
};

// Builds the pop-up for one showing and answers its group, centred on the group's
// origin and not yet placed; the pop-up keeps itself until it closes.
using Factory = std::function<std::shared_ptr<platform::Group>(const Argument& argument)>;

// Builds the registry with the pop-ups of this layer and registers the bus
// bindings; idempotent.
void load();

// Makes `className` presentable (a later registration of the same name replaces it).
void registerPopup(const std::string& className, Factory factory);
bool isRegistered(const std::string& className);

// Builds and slides in the pop-up; silent: without "S_POPUP_OPEN". Null, after one
// line on standard output, when no such pop-up is registered.
std::shared_ptr<platform::Group> present(const std::string& className, const Argument& argument = {},
                                         bool silent = false);
// The presenting of a pop-up built already: it slides in from the right edge to the
// centre of the content area, on top of `root`.
void slideIn(const std::shared_ptr<platform::Group>& group, bool silent = false);
// The pop-ups their callers build without the manager: on top of `root` at once,
// centred, 5 px lower, without the slide-in and without the opening sound.
void showAtOnce(const std::shared_ptr<platform::Group>& group);

// The game's pop-ups, each presenting one class with one argument.
void showLevelUp(int level);
void showIslandComplete(const Json& data);  // {id, xp, money}
void showCollectionAssembled(const Json& collection);
void showInsufficientEnergy(const Json& data);  // {available, needed}
// {id, available, needed, imagePath}, and the object whose use it interrupted, if any.
void showInsufficientEquipment(const Json& data, std::any objectBeingUsed = {});
void needMoney(const std::string& moneyType, double available, double needed);  // "Cap" or "Starmoney"
void showAreaUnreachable();  // silent: the error plays its own sound
void toolStatusTutorial(const std::string& toolId);
void upgradeDescription(const std::string& upgradeType);
void replayIslands(int archipelagoIndex);
void earnStarmoney();
void earnStarmoneyPromo();

}  // namespace PopupManager

}  // namespace tindora
