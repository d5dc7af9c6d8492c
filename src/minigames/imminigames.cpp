/*
 * Hands the windows cache one factory per mini-game screen; the lambdas only wrap each view's
 * create() and run later, so load() itself builds no view.
 */
#include "minigames/imminigames.h"

#include "minigames/matcher/immatcherview.h"
#include "minigames/shaker/imshakerview.h"
#include "minigames/tracer/imtracinggameview.h"
#include "toolkit/iwindowscache.h"

namespace tindora::MiniGames {

void load() {
    WindowsCache::registerScreen(ScreenClass::MatcherView, [] { return MatcherView::create(); });
    WindowsCache::registerScreen(ScreenClass::TracingGameView, [] { return TracingGameView::create(); });
    WindowsCache::registerScreen(ScreenClass::ShakerView, [] { return ShakerView::create(); });
}

}  // namespace tindora::MiniGames
