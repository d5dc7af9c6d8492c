/*
 * Plays three digit pictures one after another as a chain of tweens: start() resets the group and
 * shows 3, and each tween's completion shows the next digit or, after 1, hides the group and runs
 * the caller's callback. prevTransition holds the id of the tween in flight, 0 between tweens, and
 * is what a restart cancels. The object itself lives in a module state, from which instance()
 * hands it out.
 */
#include "minigames/imepiccountdown.h"

#include <string>

#include "foundation/dmodules.h"
#include "foundation/global.h"

namespace tindora {
namespace {
struct State {
    std::unique_ptr<EpicCountdown> countdown;
    void release() {
        // The tween's callback holds a bare `this`, so it is cancelled here.
        if (countdown) platform::transition::cancel(countdown->prevTransition);
    }
};
}  // namespace

EpicCountdown& EpicCountdown::instance() {
    // A rebuild destroys the old object, so a reference kept from an earlier call can dangle.
    auto& s = Modules::state<State>();
    // A countdown whose group went with the display tree of an earlier game is built anew.
    if (!s.countdown || s.countdown->group->removed()) s.countdown.reset(new EpicCountdown());
    return *s.countdown;
}

EpicCountdown::EpicCountdown() {
    group = platform::display::newGroup();
    group->isVisible = false;
    // Index 0 stays null; loops over the digits begin at 1.
    for (int digit = 1; digit <= 3; ++digit) {
        auto picture = platform::display::newImage(kNumbers + std::to_string(digit) + ".png",
                                                   platform::BaseDirectory::Resource, 0, 0, group.get());
        picture->x = 0;
        picture->y = 0;
        picture->isVisible = false;
        numbers[static_cast<std::size_t>(digit)] = picture;
    }
}

void EpicCountdown::start(std::function<void()> done, platform::Group* parent) {
    // A count broken off midway leaves its digit visible, so all three are hidden first.
    for (int digit = 1; digit <= 3; ++digit) numbers[static_cast<std::size_t>(digit)]->isVisible = false;
    platform::transition::cancel(prevTransition);
    prevTransition = 0;
    group->isVisible = true;
    group->alpha = 1;
    group->x = platform::display::contentWidth / 2;
    group->y = platform::display::contentHeight / 2;
    platform::Group* into = parent ? parent : root.get();
    if (into) into->insert(group);
    show(3, std::move(done));
}

void EpicCountdown::show(int digit, std::function<void()> done) {
    auto& picture = numbers[static_cast<std::size_t>(digit)];
    picture->isVisible = true;
    picture->alpha = 0;
    picture->xScale = picture->yScale = 3;
    prevTransition =
        platform::transition::to(picture, {.time = kDigitMs,
                                           .xScale = 0.5,
                                           .yScale = 0.5,
                                           .alpha = 1,
                                           .onComplete = [this, digit, done = std::move(done)]() mutable {
                                               numbers[static_cast<std::size_t>(digit)]->isVisible = false;
                                               // Cleared before show() or done() runs, since either
                                               // may store a new tween's id here.
                                               prevTransition = 0;
                                               if (digit > 1) {
                                                   show(digit - 1, std::move(done));
                                               } else {
                                                   group->isVisible = false;
                                                   if (done) done();
                                               }
                                           }});
}

}  // namespace tindora
