// The loading screen that covers the entering of the game: the main menu's
// background and header on black. Built hidden at launch, shown when the game
// starts and removed once the player stands on the first island.
#pragma once
#include <memory>

#include "platform/display.h"

namespace tindora {

class Preloader {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/MainMenu/";

    // Builds the splash, hidden, and records it as the instance.
    static std::shared_ptr<Preloader> create();
    static std::shared_ptr<Preloader> instance();

    // Puts the splash on top of `root` and shows it.
    void start();
    // Removes the splash and forgets the instance if it is this one.
    void finish();
    void advance() {}

    std::shared_ptr<platform::Group> group;

  private:
    Preloader() = default;
};

}  // namespace tindora
