// The rune-matching game. After a difficulty and a 3, 2, 1 the player plays eight
// rounds against a 15-second clock: each round lays out 5 to 9 rune cards of which
// exactly two are alike, and two picks end the round. The wins choose the message
// and, with the difficulty, the food that OK throws out beside the avatar.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "foundation/json.h"
#include "minigames/imepiccountdown.h"
#include "minigames/imgameclock.h"
#include "minigames/imrewardpopup.h"
#include "minigames/matcher/imdifficultyselector.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwcounters.h"

namespace tindora {

namespace Matcher {
inline constexpr const char* kPictures = "zzResources/Interface/MiniGames/Matcher/";
inline constexpr int kRuneTypes = 21;
inline constexpr int kPicksPerRound = 2;
inline constexpr int kRounds = 8;
inline constexpr double kGameMs = 15000;
inline constexpr double kWarningMs = 3200;
inline constexpr double kChangeMs = 250;
inline constexpr std::array<int, 3> kFoodPotencies = {5, 10, 20};

struct Position {
    double x, y;  // in card widths and heights from the centre of the cards
};
// The layouts of a difficulty, 1 to 4 (Medium has two).
const std::vector<std::vector<Position>>& layouts(int difficulty);
// The tier of a game's wins: 3 for all eight, 2 for six or seven, else 1.
int tierOf(int wins);
// The food entries {id, amount 1} that pay an amount, largest potency first.
Json foodFor(int amount);
}  // namespace Matcher

class Rune : public std::enable_shared_from_this<Rune> {
  public:
    using SelectHandler = std::function<void(Rune&, bool)>;
    // A card of the type, or of a random type outside `avoid`.
    static std::shared_ptr<Rune> create(int type);
    static std::shared_ptr<Rune> create(const std::set<int>& avoid);

    void setSelected(bool selected);
    void addSelectHandler(SelectHandler handler) { handlers.push_back(std::move(handler)); }

    int type = 0;
    bool isSelected = false;
    std::vector<SelectHandler> handlers;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> card, normal, glow;

  private:
    Rune() = default;
    void build();
    void toggle();
};

class WinsCounter {
  public:
    WinsCounter();
    void increase();
    void lose();
    void reset();

    int count = 0, wins = 0, loses = 0;
    struct Slot {
        std::shared_ptr<platform::Group> group;
        std::shared_ptr<platform::Image> empty, score, failed;
    };
    std::array<Slot, Matcher::kRounds> slots;
    std::shared_ptr<platform::Group> group;

  private:
    void show(int slot, bool won);
};

class RuneTimeDisplay {
  public:
    static constexpr double kPlaceSpacing = 16;
    RuneTimeDisplay();
    void setTime(int seconds, int hundredths);
    void setMilliseconds(double ms);

    std::shared_ptr<platform::Group> group;
    std::array<std::shared_ptr<platform::Image>, 5> places;
    int seconds = -1;

  private:
    void setDigit(std::size_t place, int digit);
};

class MatcherView : public CachedWindow, public std::enable_shared_from_this<MatcherView> {
  public:
    static std::shared_ptr<MatcherView> create();
    ~MatcherView() override;

    std::shared_ptr<platform::Group> group() override { return frame->group; }
    ScreenWindow& window() override { return screenWindow_; }

    void onOpen();
    void close();
    void addCloseHandler(std::function<void()> handler);
    void newGame();
    void newRound();
    void tryToEndRound();
    void succeedRound();
    void failRound();
    void tryToSetNewRound();
    void endGame();
    void presentReward();

    std::shared_ptr<CloseableWindow> frame;  // the window of the game, whose group holds it all
    int difficulty = 1;
    std::vector<std::shared_ptr<Rune>> runes;
    std::shared_ptr<platform::Group> runesGroup;
    int pairedRuneType = 0;
    std::set<Rune*> selectedRunes;
    int selectedRuneCount = 0;
    int curRound = 0;
    int roundsFinished = 0;
    bool ended = false;
    // True from a judged round until the next set is laid out: picks then judge nothing.
    bool changingSet = false;
    GameClock clock;
    std::unique_ptr<ProgressBar> timeCounter;
    std::unique_ptr<RuneTimeDisplay> timeDigits;
    std::unique_ptr<WinsCounter> winsCounter;
    std::unique_ptr<RewardPopup> rewardPopup;
    std::unique_ptr<DifficultySelector> difficultySelector;
    std::shared_ptr<platform::Image> gameArea;
    std::shared_ptr<platform::Rect> inputStopper;

  private:
    // What the windows cache opens and closes: the closeable window, which shows
    // the difficulty sheet once it is open.
    class Window : public ScreenWindow {
      public:
        explicit Window(MatcherView& view) : view_(view) {}
        void open(const Event& args) override;
        void close() override;
        int addCloseHandler(CloseHandler handler) override;

      private:
        MatcherView& view_;
    };

    MatcherView();
    void build();
    void layOutSet();
    void removeCards();
    void showTime(double ms);
    void pay();

    Window screenWindow_{*this};
    bool started_ = false;
    platform::TimerId change_ = 0;
};

}  // namespace tindora
