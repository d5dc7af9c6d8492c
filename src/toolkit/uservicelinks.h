// What the screens ask of services that live in modules beside them rather than
// below them: the login state and the logout of the Facebook login, and whether the
// rating and the promo code may be offered, and the native alert. The module that
// owns each answer fills its link when it loads; until then the game answers as for
// a player who is not logged in and is offered neither, a logout asked for says so
// in one line, and a question that needs an alert is not asked.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tindora::ServiceLinks {

struct Links {
    std::function<bool()> loggedIn;
    // Logs the player out and, once done, calls the handler.
    std::function<void(std::function<void()> done)> logout;
    std::function<bool()> canOfferRating;
    std::function<bool()> canOfferPromoCode;
    // A modal alert; the handler hears the index of the button pressed, from 1.
    std::function<void(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, std::function<void(int)> onButton)>
        alert;
};

// The links in force; the modules' reset empties them.
Links& links();

bool loggedIn();
void logout(std::function<void()> done);
bool canOfferRating();
bool canOfferPromoCode();
bool canAlert();

}  // namespace tindora::ServiceLinks
