// The fixed English texts of the screens, by area. Some are looked up by keys made
// at run time (the game menu's entries, "Cap" or "Starmoney" + "Description", a
// reward grade): text() takes the full key with points.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace tindora {

namespace Constants {
// The constants are pointers to string literals, valid for the whole run and never to be freed.
// Being inline, each is one object however many source files include the header. Comparing two of
// them with == compares addresses, not letters.
inline constexpr const char* AvatarCustomizationHeader = "Customize your avatar";
inline constexpr const char* AvatarNameLabel = "Name:";
inline constexpr const char* CollectionsHeader = "Collections";
// WorldMap::MapComplete has the same wording but is a constant of its own, so a change to one
// leaves the other alone.
inline constexpr const char* CollectionCompleteLabel = "Complete!";
// The compiler joins adjacent literals with nothing between them. The blank at the end of the
// first piece is what keeps "be" and "able" apart, so keep it when the text is wrapped anew.
inline constexpr const char* CollectionAssembledRewardExplanation =
    "You can sacrifice it to the Gods for a boon, or you can store it in your museum for later. You'll be "
    "able to trade it in for a reward any time.";
inline constexpr const char* GetRewardLabel = "Receive reward";
inline constexpr const char* StoreCollectionLabel = "Store collection";
inline constexpr const char* StarmoneyStoreHeader = "Starmoney store";
inline constexpr const char* BonusPurchaseHeader = "Bonuses";
inline constexpr const char* FriendsMapHeader = "Friends";
inline constexpr const char* FriendInviteStarmoneyBonusLabel = "For each invited friend";
inline constexpr const char* InviteFriendsButton = "Invite Friends";
inline constexpr const char* EnergyInfoHeader = "Energy stats";
inline constexpr const char* AddFriendToTeam = "Add";
// Only this title can be had through text(); the help categories are read from the
// Help::Categories array.
inline constexpr const char* HelpHeader = "Help";
namespace Inventory {
// The area's name is part of the key: text("Inventory.ToolsTab") gives "Tools", and "ToolsTab"
// alone gives nothing.
inline constexpr const char* ToolsTab = "Tools";
inline constexpr const char* EquipmentTab = "Equipment";
inline constexpr const char* FoodTab = "Food";
// The wording stops after "for" and has no trailing blank, so whatever is set behind it must bring
// its own spacing.
inline constexpr const char* RepairLabel = "Repair for";
inline constexpr const char* UpgradeLabel = "Upgrade for";
inline constexpr const char* OrderEquipmentLabel = "Order";
// Not the same text as UpgradeLabel, which reads "Upgrade for"; this one stands complete without
// an amount.
inline constexpr const char* BuyUpgrade = "Upgrade";
}  // namespace Inventory
namespace GameMenuLabels {
// With keys put together at run time, a wrong entry name shows up only as an empty result from
// text(), not as a compile error. "GameMenuLabels.Friends" is found, "GameMenuLabels.friends" is
// not.
inline constexpr const char* Friends = "Friends";
inline constexpr const char* SetFacebookUser = "Set user";
inline constexpr const char* Synchronize = "Synchronize";
inline constexpr const char* MainMenu = "Main menu";
}  // namespace GameMenuLabels
namespace Upgrades {
inline constexpr const char* Header = "Upgrades";
}  // namespace Upgrades
namespace MiniGames {
namespace Matcher {
// By reward grade, 0 to 3.
inline constexpr std::array<const char*, 4> RewardMessages = {
    "The Gods barely notice your attempt.",
    "The Gods reward your efforts!",
    "The Gods are very pleased! Here's your reward!",
    "The Gods are overwhelmed by your skill! You get the ultimate reward!",
};
}  // namespace Matcher
namespace Roulette {
// The literal breaks before "now!", and the blank after "right" belongs to the sentence.
inline constexpr const char* Greetings =
    "A-ye-w--Hello! Welcome to my.. er... shoppe. Place an order and I'll get it delivered to you, right "
    "now!";
inline constexpr const char* GotNothing = "Err... sorry, I lost yer caps.";
inline constexpr const char* Spin = "Gamble";
}  // namespace Roulette
namespace Tracer {
inline constexpr const char* VictoryMessage = "The mighty wall crumbles and you are able to pass.";
inline constexpr const char* LostMessage =
    "The spirits guarding the entrance have drained your life force. You need to recover.";
}  // namespace Tracer
}  // namespace MiniGames
namespace Options {
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* Facebook = "Enable Facebook";
inline constexpr const char* Autopublish = "Auto-publish";
}  // namespace Options
namespace WorldMap {
// Inside the Tutorial namespace the name WorldMap means a string, not this namespace. Code there
// has to write Constants::WorldMap::Header to reach this text.
inline constexpr const char* Header = "Island map";
inline constexpr const char* TeamExploreHelpHint =
    "You need supplies to explore an island. Your team mates can help you explore - the larger your team is, "
    "the less supplies you need!";
inline constexpr const char* AvailableSuppliesLabel = "Avalable supplies:";
inline constexpr const char* MapComplete = "Complete!";
}  // namespace WorldMap
namespace HomeIsland {
inline constexpr const char* BuySuppliesHeader = "Order supplies";
inline constexpr const char* OrderSuppliesHint =
    "Select the amount of supplies you need. The more supplies in a supply package, the more time it takes "
    "to produce.";
inline constexpr const char* SuppliesFunctionHint = "Supplies are necessary to explore new islands";
}  // namespace HomeIsland
namespace Popups {
// The text holds no amount. It ends in a colon without a blank, so the caller supplies both the
// number and the gap before it.
inline constexpr const char* AvailableStarmoney = "Current starmoney:";
inline constexpr const char* GoToStarmoneyStore = "Get more!";
inline constexpr const char* ItemStarmoneyCostLabel = "Starmoney needed:";
inline constexpr const char* TileUnreachable = "That area is blocked, I'll need to clear a path.";
inline constexpr const char* UnreachablePopupHeader = "Can't reach.";
inline constexpr const char* LevelUpRewardLabel = "You get:";
inline constexpr const char* FullRefillAtLevelUpLabel = "Full refill";
inline constexpr const char* BuyForStarmoneyLabel = "Buy for";
inline constexpr const char* PlaceEquipmentOrderLabel = "Get more";
inline constexpr const char* OutOfEnergyHeader = "Out of energy!";
inline constexpr const char* NeedMoreEnergyExplanation = "You need more energy to continue digging.";
inline constexpr const char* RefillEnergyLabel = "Refresh";
// Popups::Tutorial::GoToInventoryToFix reads the same but has its own key,
// "Popups.Tutorial.GoToInventoryToFix".
inline constexpr const char* GoToInventoryLabel = "Inventory";
inline constexpr const char* IslandCompleteHeader = "Island complete!";
inline constexpr const char* IslandCompleteMessage =
    "You are a heroic treasure hunter! You've explored the entire island!";
inline constexpr const char* IslandCompleteRewardLabel = "Your reward:";
inline constexpr const char* IslandCompleteOkLabel = "Collect";
inline constexpr const char* ArchipelagoCollectionsHeader =
    "This group of islands hides the following treasure:";
inline constexpr const char* ReplayIslands = "Replayable Islands";
inline constexpr const char* ConfirmReplayHeader = "Replay this island?";
inline constexpr const char* ReplayExplanation =
    "The gods will restore this island to it's prime unexplored self, giving life to plants, enemies, and "
    "sprinkling it with more treasures!";
inline constexpr const char* ConfirmReplay = "Replay";
namespace Tutorial {
// This Tutorial namespace lies inside Popups and is separate from Constants::Tutorial. Code within
// Popups that writes Tutorial:: gets this one, and the keys differ as well: "Popups.Tutorial."
// here, "Tutorial." there.
inline constexpr const char* ToolDamageHeader = "Tool Damaged";
inline constexpr const char* GoToInventoryToFix = "Inventory";
}  // namespace Tutorial
namespace Starmoney {
inline constexpr const char* EarnStarmoneyHeader = "Earn Starmoney";
inline constexpr const char* InputCode = "Input Code";
inline constexpr const char* InviteFriends = "Invite Friends";
// The 10 is plain text, tied to no constant. If the reward changes, this sentence has to be
// changed by hand.
inline constexpr const char* EarnStarmoneyExplanation =
    "Earn starmoney with your friends! You'll both receive 10 SM when they enter your code.";
// The 3 is also part of the wording and does not follow any setting.
inline constexpr const char* EarnStarmoneyPopupHint =
    "This popup will only appear 3 times. You can always see your code when you invite friends.";
inline constexpr const char* CodeInputHeader = "Enter a friend's code";
inline constexpr const char* StarmoneyGrantedHeader = "Starmoney granted";
inline constexpr const char* MoneyGrantedHeader = "Caps granted";
}  // namespace Starmoney
namespace NeedMoreMoney {
// The names in this group pair up by currency: a prefix "Cap" or "Starmoney" with the ending
// "Header" or "Description". A further currency needs both texts under the same pattern, and rows
// in the table of text(), for keys built from the prefix to work.
inline constexpr const char* CapHeader = "Not enough Caps!";
inline constexpr const char* StarmoneyHeader = "Not enough Starmoney!";
// For example, "Popups.NeedMoreMoney." + "Cap" + "Description" makes the key of this text.
// Changing the key's spelling in the table breaks such a lookup without a compile error.
inline constexpr const char* CapDescription =
    "The Cap Gods offer boons at fully explored islands - you should try visiting them again! You can also "
    "always visit the bank for more caps.";
inline constexpr const char* StarmoneyDescription =
    "You can get more at the bank, or by having other players enter your treasure code.";
inline constexpr const char* ToBank = "To Bank";
inline constexpr const char* ToWorldMap = "To Map";
inline constexpr const char* InviteFriends = "Invite Friends";
inline constexpr const char* RequiredMoneyLabel = "You need:";
}  // namespace NeedMoreMoney
}  // namespace Popups
namespace Tutorial {
// hints() has no name for this text; it is reached by the constant or by
// text("Tutorial.YouShouldDig").
inline constexpr const char* YouShouldDig =
    "I've been stranded on this island. My shovel could help me find something useful.";
inline constexpr const char* TreasureHint =
    "Treasure! This could turn out to be valuable... I should keep it.";
inline constexpr const char* MoneyHint =
    "These caps appear to be a local currency of some sort. I'll hang on to it for later.";
inline constexpr const char* ExperienceHint =
    "Stars contain protein, vitamins, help prevent cancer, and make you stronger.";
// hints() knows this text as "energy", not as "food".
inline constexpr const char* FoodHint =
    "I'm starving! This thingamajig has all these food symbols and a button.";
inline constexpr const char* WaitingForWoodHint = "Well, this is boring. I need to find a way out of here...";
inline constexpr const char* WoodHint =
    "Seems like the local Gods have blessed me with this awesome plank. Now I can build a boat!";
inline constexpr const char* BoatHint =
    "Holy wood is very good for craft, and I'll wager it makes a great raft! I shoud explore.";
// Like the wood and boat texts above, this one is outside the names of hints().
inline constexpr const char* DigTutorialComplete =
    "The Gods must truly favor you! You find enough materials to build a boat and leave this empty island.";
inline constexpr const char* Merchant =
    "This island looks habitable. There's a merchant! Let's see what he has to offer...";
inline constexpr const char* Friends =
    "There are populated islands nearby. I should go see who lives there...";
inline constexpr const char* FriendBonus =
    "He's willing to share his exploring equipment. Looks like it could come in handy!";
// The name for hints() is "homeButton".
inline constexpr const char* GoBackHome =
    "I should return to the island I found earlier. I think I saw a stash inside a hut.";
// The name for hints() is "map". The constant shares its name with the WorldMap namespace, which
// is allowed because the two sit in different scopes.
inline constexpr const char* WorldMap =
    "I found this map in the hut. Some islands are marked with treasures! I should explore.";
// The tutorial hint of that name; nothing for a name without one.
std::optional<std::string> hints(const std::string& name);
}  // namespace Tutorial
namespace BonusHeaders {
inline constexpr const char* Potion = "Potion";
inline constexpr const char* Scroll = "Scroll";
inline constexpr const char* Magnet = "Magnet";
inline constexpr const char* Book = "Book";
inline constexpr const char* Watch = "Watch";
inline constexpr const char* Chest = "Chest";
}  // namespace BonusHeaders

namespace Help {
// A plain record that owns nothing: header and body point to literals, so copying a Category
// copies two pointers and a number.
struct Category {
    // Counted from 1 in the list below, while array positions count from 0: the category with id 2
    // is Categories[1]. Don't use the id as an index.
    int id;
    const char* header;
    const char* body;
};
// The size is written out, so a third category needs the 2 raised to 3; otherwise the compiler
// rejects the extra entry. A size larger than the list would leave entries with id 0 and null
// texts. The outer braces are for std::array, the inner ones for the array it holds.
inline constexpr std::array<Category, 2> Categories = {{
    {1, "Obstacles", "Obstacles are bad, mmkay?"},
    {2, "Tools", "Eat some tools every day, they'll make you feel better mmmmkay."},
}};
}  // namespace Help

// The text under a full key ("Popups.NeedMoreMoney.CapDescription",
// "MiniGames.Matcher.RewardMessages.2"); nothing for a key without a text.
std::optional<std::string> text(const std::string& key);
}  // namespace Constants

}  // namespace tindora
