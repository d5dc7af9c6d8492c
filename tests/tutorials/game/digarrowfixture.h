// The dig tutorial followed as the whole-game script follows it: the script's own
// pan and tap on what the arrow shows, then time to walk and dig, on the harness's
// virtual clock.
#pragma once
#include <memory>
#include <string>

#include "../../screens/game/hudfixture.h"
#include "app/scriptedrun.h"
#include "minigames/imrewardpopup.h"
#include "minigames/matcher/immatcherview.h"
#include "toolkit/iwindowscache.h"
#include "tutorials/ttutoriallevel.h"

namespace tindora {

class DigArrowTest : public HudTest {
  protected:
    // The avatar walks and digs (or the pickup flies) until the tutorial moves on.
    void settle() {
        const std::string before = ScriptedRun::tutorialShows();
        for (int ms = 0; ms < 10000 && ScriptedRun::tutorialShows() == before; ms += 250) game.advance(250);
        game.advance(250);
    }

    // One step of the player: the scene panned to what the arrow shows, a tap on the
    // pickup's picture or just under the arrow's tip, then time to walk and dig.
    void followArrow() {
        auto t = TutorialLevel::current();
        ASSERT_TRUE(t && t->tilePointer());
        ScriptedRun::panToArrow();
        game.advance(100);  // the camera keeps the scene within its bounds
        const auto at = ScriptedRun::arrowTap();
        ASSERT_TRUE(at);
        game.tap(at->x, at->y);
        settle();
    }

    // The matcher the food pickup opens is played out (the clock ends it) and its
    // reward taken.
    void finishMatcher() {
        for (int i = 0; i < 60 && WindowsCache::getCurMenu(); ++i) {
            auto view = std::dynamic_pointer_cast<MatcherView>(WindowsCache::getCurMenu());
            if (view && view->ended && view->rewardPopup && view->rewardPopup->confirmButton) {
                tapOn(*view->rewardPopup->confirmButton->child(1));
                game.advance(1500);
                continue;
            }
            if (view && view->difficultySelector && view->difficultySelector->instructions)
                game.tap(240, 160);
            game.advance(2000);
        }
    }
};

}  // namespace tindora
