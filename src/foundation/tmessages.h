// The text builders: a number, a name or an id in, a finished text out; for the
// roulette, a row of text and icon segments.
#pragma once
#include <string>
#include <vector>

namespace tindora {

namespace Messages {

// A piece of a row laid out left to right: "text" (content: the text),
// "numberWithIcon" (content: the icon's picture, number beside it) or "glyph"
// (content: a picture).
struct Segment {
    std::string type;
    std::string content;
    double number = 0;
};
using SegmentRow = std::vector<Segment>;

// A number as the game writes it: whole numbers without a fraction.
std::string formatNumber(double n);

std::string AvailableFromLevel(double level);
std::string IslandLocked(double level);  // two blanks after "Level", as on the world map
std::string InstrumentLevel(double toolLevel);
std::string LevelReached(double level);
std::string LevelUpMessage(double level);
std::string NumberOfIslandsUnlocked(double count);
std::string NumberOfDecorationsUnlocked(double count);
// An id outside the five equipment ids is named by the id itself.
std::string NotEnoughEquipment(const std::string& equipmentId);
std::string CollectionAssembled(const std::string& collectionName);
std::string ArchipelagoLocked(double level);
std::string ToolDamagedFirstTime(const std::string& toolId);
std::string StarmoneyGrantedExplanation(double amount);
std::string MoneyGrantedExplanation(double amount);

namespace Roulette {
SegmentRow PlayCost(double cost);
// A new row at every call: the caller writes the player's caps into the last segment.
SegmentRow AvailableMoney();
std::string WonMoney();
std::string WonEquipment();
std::string BoughtEquipment();
}  // namespace Roulette

namespace Collections {
// "1st", "2nd", "3rd", then the number and "th" (11th, 12th, 21th... as the game has it).
std::string FoundOnArchipelago(int position);
}  // namespace Collections

}  // namespace Messages

}  // namespace tindora
