// The matcher's difficulty sheet: Easy, Medium, Hard and Expert, opened one by one
// by the matchgame perk, a button for the rules and one that closes the game. The
// rules sheet comes up by itself the first time the sheet is ever built.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "platform/display.h"

namespace tindora {

class DifficultySelector {
  public:
    static constexpr const char* kPictures = "zzResources/Interface/MiniGames/Matcher/Difficulty/";
    static constexpr const char* kTutorialShown = "matcherTutorialShown";

    struct Button {
        int level = 1;
        bool available = false;
        std::shared_ptr<platform::Image> picture;
    };

    // `closeHandler` runs for the sheet's close button. The sheet starts hidden,
    // unless the rules must be shown the first time.
    explicit DifficultySelector(std::function<void()> closeHandler);
    DifficultySelector(const DifficultySelector&) = delete;
    DifficultySelector& operator=(const DifficultySelector&) = delete;

    // Shows the sheet; a level is open when it is at most the perk level + 1.
    void show(std::function<void(int)> difficultySelectHandler);
    // Hides the sheet and begins a game at the level.
    void select(int level);
    // The rules on top of the sheet, gone at the first touch; Easy begins then
    // when `selectEasyAfter`.
    void showTutorial(bool selectEasyAfter);

    std::shared_ptr<platform::Group> group;
    std::array<Button, 4> buttons;
    std::shared_ptr<platform::Image> infoButton, closeButton, instructions;
    std::function<void()> closeHandler;
    std::function<void(int)> difficultySelectHandler;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
