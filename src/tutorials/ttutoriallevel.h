// The tutorial as the entering of the game starts it: a new player lands on the
// tutorial island (map 1, not remembered as the last visited island); a player past
// the dig tutorial (or a build that skips it) lands on the home island. The scripted
// steps of the tutorials build on this.
#pragma once
#include <memory>

namespace tindora {

class TutorialLevel {
  public:
    static constexpr int kTutorialMap = 1;
    // Starts the tutorial; the entering drops the object it answers.
    static std::shared_ptr<TutorialLevel> create();

  private:
    TutorialLevel() = default;
};

}  // namespace tindora
