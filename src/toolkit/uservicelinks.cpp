/*
 * Each query answers through its link once that is filled and says no until then; the check comes
 * first because calling an empty std::function throws.
 */
#include "toolkit/uservicelinks.h"

#include <iostream>

#include "foundation/dmodules.h"

namespace tindora::ServiceLinks {

Links& links() { return Modules::state<Links>(); }

bool loggedIn() { return links().loggedIn && links().loggedIn(); }

void logout(std::function<void()> done) {
    if (!links().logout) {
        std::cout << "Logout: the account services are not in this build; nothing done" << std::endl;
        // The handler is dropped here without being called.
        return;
    }
    links().logout(std::move(done));
}

bool canOfferRating() { return links().canOfferRating && links().canOfferRating(); }
bool canOfferPromoCode() { return links().canOfferPromoCode && links().canOfferPromoCode(); }
bool canAlert() { return static_cast<bool>(links().alert); }

}  // namespace tindora::ServiceLinks
