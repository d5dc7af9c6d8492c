/*
 * Puts numbers, names and ids into finished English texts, and builds the roulette's rows of text
 * and icon segments. Amounts and levels in the texts pass through formatNumber, so a change there
 * shows in all of them; the roulette rows carry the raw number instead. Nothing is remembered
 * between calls, and each result is the caller's own.
 */
#include "foundation/tmessages.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace tindora {

namespace Messages {
namespace {
const char* kCapsIcon = "zzResources/Interface/Icons/Money.png";
// Ends in a blank because the amount follows directly.
const char* kGrantedExplanation =
    "Thanks to your support, Tindora can continue to thrive and be well-updated. Stay tuned for awesome "
    "content! You receive ";
}  // namespace

// Gives 3.0 as "3", 2.5 as "2.5" and 1e15 as "1e+15". Fourteen significant digits hide binary
// rounding: 0.1 + 0.2 comes out as "0.3".
std::string formatNumber(double n) {
    // Infinity and NaN must not reach the cast, which is undefined for them; the bound keeps whole
    // numbers well within long long.
    if (std::isfinite(n) && n == std::floor(n) && std::abs(n) < 1e15) {
        return std::to_string(static_cast<long long>(n));
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

std::string AvailableFromLevel(double level) { return "Level " + formatNumber(level); }
std::string IslandLocked(double level) { return "Level  " + formatNumber(level); }
std::string InstrumentLevel(double toolLevel) { return "lvl." + formatNumber(toolLevel); }
std::string LevelReached(double level) { return "Level " + formatNumber(level); }
std::string LevelUpMessage(double level) {
    return "Congratulations, you've reached level " + formatNumber(level) +
           "! The more experienced you are - the farther you can explore!";
}
std::string NumberOfIslandsUnlocked(double count) { return formatNumber(count) + " new islands"; }
std::string NumberOfDecorationsUnlocked(double count) { return formatNumber(count) + " new decorations"; }

std::string NotEnoughEquipment(const std::string& equipmentId) {
    static const std::map<std::string, std::string> names = {
        {"dynamite", "dynamite"}, {"vegetables", "vegetables"}, {"wrench", "wrenches"}, {"meat", "meat"},
        {"rum", "rum"},
    };
    // "wrench" becomes "Not enough wrenches!"; an unlisted "rope" becomes "Not enough rope!".
    auto it = names.find(equipmentId);
    return "Not enough " + (it == names.end() ? equipmentId : it->second) + "!";
}

std::string CollectionAssembled(const std::string& collectionName) {
    return "Collection complete: \"" + collectionName + "\"";
}
std::string ArchipelagoLocked(double level) { return "Locked until level " + formatNumber(level); }
std::string ToolDamagedFirstTime(const std::string& toolId) {
    return "Your " + toolId +
           " is now damaged! It takes more energy to use a damaged tool. You can repair it in your "
           "inventory.";
}
std::string StarmoneyGrantedExplanation(double amount) {
    return kGrantedExplanation + formatNumber(amount) + " starmoney.";
}
std::string MoneyGrantedExplanation(double amount) {
    return kGrantedExplanation + formatNumber(amount) + " caps.";
}

namespace Roulette {
SegmentRow PlayCost(double cost) {
    return {{"text", "One game costs", 0},
            {"numberWithIcon", kCapsIcon, cost},
            {"text", ". Choose your item:", 0}};
}
// The 0 is a placeholder in the last segment; appending a segment would break callers that fill in
// the last one.
SegmentRow AvailableMoney() { return {{"text", "You have:", 0}, {"numberWithIcon", kCapsIcon, 0}}; }
std::string WonMoney() {
    return "Here's your money, I couldn't find the guys who I usually... find. I could look again if you "
           "want...";
}
std::string WonEquipment() {
    return "Here's your stuff. That's all they had. I'm pretty certain I didn't lose anything. I think. "
           "Anything "
           "else?";
}
std::string BoughtEquipment() {
    return "These exact orders are such a hassle for an artistic persona like myself... I hope you enjoy "
           "spending "
           "these.";
}
}  // namespace Roulette

namespace Collections {
// Position 2 gives "hidden on the 2nd island group"; 0 falls to the default and gives "0th".
std::string FoundOnArchipelago(int position) {
    std::string ordinal;
    switch (position) {
        case 1:
            ordinal = "1st";
            break;
        case 2:
            ordinal = "2nd";
            break;
        case 3:
            ordinal = "3rd";
            break;
        default:
            ordinal = std::to_string(position) + "th";
    }
    return "hidden on the " + ordinal + " island group";
}
}  // namespace Collections
}  // namespace Messages

}  // namespace tindora
