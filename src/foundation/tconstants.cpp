/*
 * Turns names given at run time into the fixed English texts that the header declares as
 * constants. Two read-only tables do the work: one takes a full key with points and serves the
 * whole set of screen texts, the other takes a short hint name and serves some of the tutorial
 * texts. Each table is built at the first lookup that needs it and stays unchanged for the rest of
 * the run. A lookup returns its own copy of the text, or nothing for an unknown name, so a caller
 * has to test the result before using it.
 */
#include "foundation/tconstants.h"

#include <map>

namespace tindora {

namespace Constants {
namespace {
// The key spells the constant's path below Constants with points in place of "::", so
// Popups::NeedMoreMoney::ToBank is found under "Popups.NeedMoreMoney.ToBank". An array element
// ends in its index, as in "MiniGames.Matcher.RewardMessages.2". The link is made by hand: a
// constant added to the header stays unknown to text() until it has a row here, and a misspelled
// key compiles but is never found. The Help categories have no rows.
const std::map<std::string, const char*>& byKey() {
    // A local static is initialized once, at the first call, even when several threads arrive
    // together. The values are pointers to string literals, so the table copies the keys but not
    // the texts. If a key were listed twice, std::map would keep the first row and drop the second
    // without a warning.
    static const std::map<std::string, const char*> table = {
        {"AvatarCustomizationHeader", AvatarCustomizationHeader},
        {"AvatarNameLabel", AvatarNameLabel},
        {"CollectionsHeader", CollectionsHeader},
        {"CollectionCompleteLabel", CollectionCompleteLabel},
        {"CollectionAssembledRewardExplanation", CollectionAssembledRewardExplanation},
        {"GetRewardLabel", GetRewardLabel},
        {"StoreCollectionLabel", StoreCollectionLabel},
        {"StarmoneyStoreHeader", StarmoneyStoreHeader},
        {"BonusPurchaseHeader", BonusPurchaseHeader},
        {"FriendsMapHeader", FriendsMapHeader},
        {"FriendInviteStarmoneyBonusLabel", FriendInviteStarmoneyBonusLabel},
        {"InviteFriendsButton", InviteFriendsButton},
        {"EnergyInfoHeader", EnergyInfoHeader},
        {"AddFriendToTeam", AddFriendToTeam},
        {"HelpHeader", HelpHeader},
        {"Inventory.ToolsTab", Inventory::ToolsTab},
        {"Inventory.EquipmentTab", Inventory::EquipmentTab},
        {"Inventory.FoodTab", Inventory::FoodTab},
        {"Inventory.RepairLabel", Inventory::RepairLabel},
        {"Inventory.UpgradeLabel", Inventory::UpgradeLabel},
        {"Inventory.OrderEquipmentLabel", Inventory::OrderEquipmentLabel},
        {"Inventory.BuyUpgrade", Inventory::BuyUpgrade},
        {"GameMenuLabels.Friends", GameMenuLabels::Friends},
        {"GameMenuLabels.SetFacebookUser", GameMenuLabels::SetFacebookUser},
        {"GameMenuLabels.Synchronize", GameMenuLabels::Synchronize},
        {"GameMenuLabels.MainMenu", GameMenuLabels::MainMenu},
        {"Upgrades.Header", Upgrades::Header},
        {"MiniGames.Matcher.RewardMessages.0", MiniGames::Matcher::RewardMessages[0]},
        {"MiniGames.Matcher.RewardMessages.1", MiniGames::Matcher::RewardMessages[1]},
        {"MiniGames.Matcher.RewardMessages.2", MiniGames::Matcher::RewardMessages[2]},
        {"MiniGames.Matcher.RewardMessages.3", MiniGames::Matcher::RewardMessages[3]},
        {"MiniGames.Roulette.Greetings", MiniGames::Roulette::Greetings},
        {"MiniGames.Roulette.GotNothing", MiniGames::Roulette::GotNothing},
        {"MiniGames.Roulette.Spin", MiniGames::Roulette::Spin},
        {"MiniGames.Tracer.VictoryMessage", MiniGames::Tracer::VictoryMessage},
        {"MiniGames.Tracer.LostMessage", MiniGames::Tracer::LostMessage},
        {"Options.Sound", Options::Sound},
        {"Options.Music", Options::Music},
        {"Options.Facebook", Options::Facebook},
        {"Options.Autopublish", Options::Autopublish},
        {"WorldMap.Header", WorldMap::Header},
        {"WorldMap.TeamExploreHelpHint", WorldMap::TeamExploreHelpHint},
        {"WorldMap.AvailableSuppliesLabel", WorldMap::AvailableSuppliesLabel},
        {"WorldMap.MapComplete", WorldMap::MapComplete},
        {"HomeIsland.BuySuppliesHeader", HomeIsland::BuySuppliesHeader},
        {"HomeIsland.OrderSuppliesHint", HomeIsland::OrderSuppliesHint},
        {"HomeIsland.SuppliesFunctionHint", HomeIsland::SuppliesFunctionHint},
        {"Popups.AvailableStarmoney", Popups::AvailableStarmoney},
        {"Popups.GoToStarmoneyStore", Popups::GoToStarmoneyStore},
        {"Popups.ItemStarmoneyCostLabel", Popups::ItemStarmoneyCostLabel},
        {"Popups.TileUnreachable", Popups::TileUnreachable},
        {"Popups.UnreachablePopupHeader", Popups::UnreachablePopupHeader},
        {"Popups.LevelUpRewardLabel", Popups::LevelUpRewardLabel},
        {"Popups.FullRefillAtLevelUpLabel", Popups::FullRefillAtLevelUpLabel},
        {"Popups.BuyForStarmoneyLabel", Popups::BuyForStarmoneyLabel},
        {"Popups.PlaceEquipmentOrderLabel", Popups::PlaceEquipmentOrderLabel},
        {"Popups.OutOfEnergyHeader", Popups::OutOfEnergyHeader},
        {"Popups.NeedMoreEnergyExplanation", Popups::NeedMoreEnergyExplanation},
        {"Popups.RefillEnergyLabel", Popups::RefillEnergyLabel},
        {"Popups.GoToInventoryLabel", Popups::GoToInventoryLabel},
        {"Popups.IslandCompleteHeader", Popups::IslandCompleteHeader},
        {"Popups.IslandCompleteMessage", Popups::IslandCompleteMessage},
        {"Popups.IslandCompleteRewardLabel", Popups::IslandCompleteRewardLabel},
        {"Popups.IslandCompleteOkLabel", Popups::IslandCompleteOkLabel},
        {"Popups.ArchipelagoCollectionsHeader", Popups::ArchipelagoCollectionsHeader},
        {"Popups.ReplayIslands", Popups::ReplayIslands},
        {"Popups.ConfirmReplayHeader", Popups::ConfirmReplayHeader},
        {"Popups.ReplayExplanation", Popups::ReplayExplanation},
        {"Popups.ConfirmReplay", Popups::ConfirmReplay},
        {"Popups.Tutorial.ToolDamageHeader", Popups::Tutorial::ToolDamageHeader},
        {"Popups.Tutorial.GoToInventoryToFix", Popups::Tutorial::GoToInventoryToFix},
        {"Popups.Starmoney.EarnStarmoneyHeader", Popups::Starmoney::EarnStarmoneyHeader},
        {"Popups.Starmoney.InputCode", Popups::Starmoney::InputCode},
        {"Popups.Starmoney.InviteFriends", Popups::Starmoney::InviteFriends},
        {"Popups.Starmoney.EarnStarmoneyExplanation", Popups::Starmoney::EarnStarmoneyExplanation},
        {"Popups.Starmoney.EarnStarmoneyPopupHint", Popups::Starmoney::EarnStarmoneyPopupHint},
        {"Popups.Starmoney.CodeInputHeader", Popups::Starmoney::CodeInputHeader},
        {"Popups.Starmoney.StarmoneyGrantedHeader", Popups::Starmoney::StarmoneyGrantedHeader},
        {"Popups.Starmoney.MoneyGrantedHeader", Popups::Starmoney::MoneyGrantedHeader},
        {"Popups.NeedMoreMoney.CapHeader", Popups::NeedMoreMoney::CapHeader},
        {"Popups.NeedMoreMoney.StarmoneyHeader", Popups::NeedMoreMoney::StarmoneyHeader},
        {"Popups.NeedMoreMoney.CapDescription", Popups::NeedMoreMoney::CapDescription},
        {"Popups.NeedMoreMoney.StarmoneyDescription", Popups::NeedMoreMoney::StarmoneyDescription},
        {"Popups.NeedMoreMoney.ToBank", Popups::NeedMoreMoney::ToBank},
        {"Popups.NeedMoreMoney.ToWorldMap", Popups::NeedMoreMoney::ToWorldMap},
        {"Popups.NeedMoreMoney.InviteFriends", Popups::NeedMoreMoney::InviteFriends},
        {"Popups.NeedMoreMoney.RequiredMoneyLabel", Popups::NeedMoreMoney::RequiredMoneyLabel},
        {"Tutorial.YouShouldDig", Tutorial::YouShouldDig},
        {"Tutorial.TreasureHint", Tutorial::TreasureHint},
        {"Tutorial.MoneyHint", Tutorial::MoneyHint},
        {"Tutorial.ExperienceHint", Tutorial::ExperienceHint},
        {"Tutorial.FoodHint", Tutorial::FoodHint},
        {"Tutorial.WaitingForWoodHint", Tutorial::WaitingForWoodHint},
        {"Tutorial.WoodHint", Tutorial::WoodHint},
        {"Tutorial.BoatHint", Tutorial::BoatHint},
        {"Tutorial.DigTutorialComplete", Tutorial::DigTutorialComplete},
        {"Tutorial.Merchant", Tutorial::Merchant},
        {"Tutorial.Friends", Tutorial::Friends},
        {"Tutorial.FriendBonus", Tutorial::FriendBonus},
        {"Tutorial.GoBackHome", Tutorial::GoBackHome},
        {"Tutorial.WorldMap", Tutorial::WorldMap},
        {"BonusHeaders.Potion", BonusHeaders::Potion},
        {"BonusHeaders.Scroll", BonusHeaders::Scroll},
        {"BonusHeaders.Magnet", BonusHeaders::Magnet},
        {"BonusHeaders.Book", BonusHeaders::Book},
        {"BonusHeaders.Watch", BonusHeaders::Watch},
        {"BonusHeaders.Chest", BonusHeaders::Chest},
    };
    // Handing out a reference is fine because the static table lives until the program ends; const
    // keeps callers from adding rows.
    return table;
}
}  // namespace

// The key must match a row exactly, capitals and points included. For example,
// text("Options.Sound") gives "Sound", while "options.sound", "Options" and an empty key give
// nothing.
std::optional<std::string> text(const std::string& key) {
    // find() leaves the table as it is for an unknown key; operator[] would insert a row with a
    // null pointer and does not compile on a const map.
    auto it = byKey().find(key);
    // This test has to come before the iterator is read, since end() points to no row.
    if (it == byKey().end()) return std::nullopt;
    // The literal is copied into a string that belongs to the caller, who may change or extend it
    // without touching the constant.
    return std::string(it->second);
}

namespace Tutorial {
// Takes a short name, not a key with points: hints("energy") gives the FoodHint text, while
// hints("Tutorial.FoodHint") gives nothing. Texts without a row here, such as WoodHint and
// BoatHint, can still be had through text("Tutorial.WoodHint") and the like.
std::optional<std::string> hints(const std::string& name) {
    // Several names differ from their constants: "energy" leads to FoodHint, "homeButton" to
    // GoBackHome and "map" to WorldMap. Inside this namespace the plain names Friends and WorldMap
    // mean the tutorial's strings; the WorldMap namespace one level up is hidden by the constant.
    static const std::map<std::string, const char*> table = {
        {"treasure", TreasureHint},     {"energy", FoodHint},       {"money", MoneyHint},
        {"experience", ExperienceHint}, {"merchant", Merchant},     {"friends", Friends},
        {"friendBonus", FriendBonus},   {"homeButton", GoBackHome}, {"map", WorldMap},
    };
    // Upper and lower case count here too: "friendBonus" is found, "friendbonus" is not.
    auto it = table.find(name);
    // An unknown name is an ordinary result, neither an exception nor an empty text, so callers
    // can tell it from a hint.
    if (it == table.end()) return std::nullopt;
    return std::string(it->second);
}
}  // namespace Tutorial
}  // namespace Constants

}  // namespace tindora
