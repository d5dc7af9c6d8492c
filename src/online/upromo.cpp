/*
 * Hears the offerRate event and shows the rating alert when canOfferRating permits it; answer then
 * acts on the pressed button. The saved number "rated" joins the two: answer writes it, and
 * canOfferRating refuses once it is 1. The promo-code check reads a counter of its own, and the
 * review link is put together from the settings.
 */
#include "online/upromo.h"

#include <iostream>

#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"
#include "foundation/systemconstants.h"
#include "foundation/tanalyticslogtags.h"
#include "online/events.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/browser.h"

namespace tindora {

namespace Promo {
namespace {

constexpr const char* kReviewPath = "/WebObjects/MZStore.woa/wa/viewContentsUserReviews";

struct State {
    bool loaded = false;
    Subscription onOfferRate;
};

State& state() { return Modules::state<State>(); }

PersistanceManager& db() { return PersistanceManager::instance(); }

// A number that was never saved counts as 0, so a new player has not rated and has closed no
// offers.
double number(std::optional<double> v) { return v.value_or(0); }

void rated() { db().saveStaticNumber("rated", 1); }

void answer(int button) {
    // Buttons count from 1 in the order offerRate lists them, so that list and these cases must
    // change together.
    switch (button) {
        case 1:
            platform::analytics::logEvent(LogTags::RateClicked);
            // Marked on the press itself, with or without a review page to open, so the question
            // does not return.
            rated();
            if (const std::string link = reviewLink(); !link.empty()) {
                platform::browser::openURL(link);
            } else {
                std::cout << "No review page: the settings file has no reviewSite" << std::endl;
            }
            break;
        case 2:
            // "rated" stays unset here, so the next offerRate event may ask again.
            platform::analytics::logEvent(LogTags::RateLater);
            break;
        case 3:
            platform::analytics::logEvent(LogTags::RateNoThanks);
            rated();
            break;
        default:
            break;
    }
}

void offerRate() {
    if (!canOfferRating()) return;
    const std::string name = SystemConstants::appName;
    platform::alert::show("Rate " + name,
                          "If you enjoy using " + name +
                              ", would you mind taking a moment to rate it? It wouldn't take more than a "
                              "minute. Thanks for your support!",
                          {"Rate " + name, "Remind me later", "No Thanks"}, answer);
}

}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    s.onOfferRate = EventBus::subscribe(events::offerRate, [](Event&) { offerRate(); });
}

bool canOfferRating() {
    if (SystemConstants::forceRatingToBePossible) return true;
    if (number(db().loadStaticNumber("rated")) == 1) return false;
    return db().hasValue("tutorialComplete") && number(db().loadNumber("totalAssembledCollections")) > 1;
}

bool canOfferPromoCode() {
    return number(db().loadNumber("promoCodeClosedCount")) < SystemConstants::maxPromoCodeOfferCloses;
}

std::string reviewLink() {
    if (SystemConstants::reviewSite.empty()) return {};
    // The path begins with a slash, so those at the end of the site are taken off first.
    std::string site = SystemConstants::reviewSite;
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site + kReviewPath + "?id=" + SystemConstants::appStoreId +
           "&pageNumber=0&sortOrdering=1&type=Purple+Software&mt=" + SystemConstants::appId;
}

}  // namespace Promo

}  // namespace tindora
