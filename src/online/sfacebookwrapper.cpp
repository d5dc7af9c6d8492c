#include "online/sfacebookwrapper.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "data/errors.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "foundation/tanalyticslogtags.h"
#include "online/events.h"
#include "online/icloseablewebpopup.h"
#include "platform/analytics.h"
#include "platform/files.h"
#include "platform/http.h"

namespace tindora {
namespace {

// The picture is the player's face on the profile panel; nothing larger is fetched.
constexpr std::size_t kPictureLimit = 512 * 1024;

struct State {
    bool loaded = false;
    FacebookWrapper wrapper;
    platform::http::RequestId pictureDownload = 0;

    void release() {
        if (pictureDownload) platform::http::cancel(pictureDownload);
    }
};
State& state() { return Modules::state<State>(); }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

void fireConnectionError() {
    EventBus::fireEvent(Event(events::error).set("errorType", errors::connectionError));
}
}  // namespace

FacebookWrapper& FacebookWrapper::instance() {
    load();
    return state().wrapper;
}

void FacebookWrapper::load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    User::load();
    auto& db = PersistanceManager::instance();
    const Json token = db.loadValue("facebookToken");
    const Json id = db.loadValue("facebookId");
    s.wrapper.loggedIn = !token.is_null() && !id.is_null();
    if (s.wrapper.loggedIn) {
        User::setParameter("facebookToken", token);
        User::setParameter("facebookId", id);
    }
}

FacebookWrapper::LoginFields FacebookWrapper::readLoginFields(const std::string& url) {
    LoginFields fields;
    const auto q = url.find('?');
    if (q == std::string::npos) return fields;
    const std::string query = url.substr(q + 1, url.find('#', q) - q - 1);
    std::size_t at = 0;
    while (at <= query.size()) {
        const auto end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const auto eq = pair.find('=');
        if (eq != std::string::npos) {
            const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
            if (key == "access_token" && !value.empty()) fields.token = value;
            if (key == "uid" && allDigits(value)) fields.userId = value;
            if (key == "name") fields.name = percentDecoded(value);
            if (key == "pic_square") {
                std::string picture = percentDecoded(value);
                if (auto jpg = picture.rfind(".jpg"); jpg != std::string::npos) picture.resize(jpg + 4);
                fields.picture = picture;
            }
        }
        at = end + 1;
    }
    return fields;
}

bool FacebookWrapper::showPage(const std::string& url, bool (FacebookWrapper::*listener)(const std::string&),
                               const Callback& cancelHandler) {
    // The pages' addresses carry the token or hand it back: never in the clear past this machine.
    if (!platform::http::isSecureOrLoopback(url)) {
        std::cerr << "Page " << platform::http::withoutQuery(url)
                  << " refused: an address outside this machine must use https\n";
        fireConnectionError();
        return false;
    }
    CloseableWebPopup::newPopup(
        url, [listener](const std::string& address) { return (instance().*listener)(address); },
        CloseableWebPopup::kDefaultMargin, CloseableWebPopup::kDefaultMargin, cancelHandler);
    return true;
}

void FacebookWrapper::login(Callback completeHandler, Callback cancelHandler) {
    loggedIn = false;
    loginCompleteHandler_ = std::move(completeHandler);
    cancelHandler_ = std::move(cancelHandler);
    if (SystemConstants::useDebugLogin) {
        const auto& d = SystemConstants::debugIdentity;
        completeLogin({d.token, d.userId, d.name, d.pictureUrl});
        return;
    }
    if (!showPage(SystemConstants::loginSite, &FacebookWrapper::loginListener, cancelHandler_) &&
        cancelHandler_) {
        Callback cancel = std::move(cancelHandler_);
        cancel();
    }
}

bool FacebookWrapper::loginListener(const std::string& url) {
    if (url.empty()) {
        fireConnectionError();
        return false;
    }
    if (url.find("logout") != std::string::npos) return true;
    if (url.find("closepopup=1") == std::string::npos) return true;
    // Only the login page itself may end the login: a closing address reached on
    // another site (a link, a redirect elsewhere) is not believed.
    if (platform::http::originOf(url) != platform::http::originOf(SystemConstants::loginSite)) {
        std::cerr << "Login refused: the closing address is not on the login page's site ("
                  << platform::http::withoutQuery(url) << ")\n";
        return false;
    }
    completeLogin(readLoginFields(url));
    return false;
}

void FacebookWrapper::completeLogin(const LoginFields& fields) {
    CloseableWebPopup::closeCurWindow();
    loggedIn = fields.token && fields.userId;
    if (loggedIn) {
        User::setParameter("facebookToken", *fields.token);
        User::setParameter("facebookId", *fields.userId);
        if (fields.name) User::setName(*fields.name);
        if (fields.picture) User::setParameter("avatar", *fields.picture);
        auto& db = PersistanceManager::instance();
        db.saveValue("facebookToken", *fields.token);
        db.saveValue("facebookId", *fields.userId);
        if (fields.picture) {
            State& s = state();
            if (s.pictureDownload) platform::http::cancel(s.pictureDownload);
            s.pictureDownload = platform::http::download(
                *fields.picture, platform::documentsPath(kAvatarFile),
                [](const platform::http::Response& r) {
                    state().pictureDownload = 0;
                    if (r.isError) {
                        std::cerr << "Player's picture not downloaded: " << r.errorText << "\n";
                        return;
                    }
                    EventBus::fireEvent(Event(events::updateAvatar));
                },
                kPictureLimit);
        }
    }
    if (Callback complete = std::move(loginCompleteHandler_)) {
        loginCompleteHandler_ = nullptr;
        complete();
    }
    EventBus::fireEvent(Event(events::loginSuccessful));
    platform::analytics::logEvent(LogTags::Login);
}

void FacebookWrapper::logout(Callback completeHandler, Callback cancelHandler) {
    logoutCompleteHandler_ = std::move(completeHandler);
    cancelHandler_ = std::move(cancelHandler);
    if (SystemConstants::useDebugLogin) {
        completeLogout();
        return;
    }
    if (!showPage(SystemConstants::logoutSite, &FacebookWrapper::logoutListener, cancelHandler_) &&
        cancelHandler_) {
        Callback cancel = std::move(cancelHandler_);
        cancel();
    }
}

bool FacebookWrapper::logoutListener(const std::string& url) {
    if (url.find("LO_AFTER_LOGGED") != std::string::npos ||
        url.find("LO_AFTER_NOT_LOGGED") != std::string::npos)
        completeLogout();
    return true;
}

void FacebookWrapper::completeLogout() {
    loggedIn = false;
    User::setParameter("facebookToken", "Not logged in");
    User::setParameter("facebookId", "Not logged in");
    User::setName("Player");
    EventBus::fireEvent(Event(events::resetGame));
    if (Callback complete = std::move(logoutCompleteHandler_)) {
        logoutCompleteHandler_ = nullptr;
        complete();
    }
}

void FacebookWrapper::inviteFriends(Callback handler) {
    inviteHandler_ = std::move(handler);
    const Json token = PersistanceManager::instance().loadValue("facebookToken");
    const std::string url = SystemConstants::friendsInvitationSite +
                            "?access_token=" + (token.is_string() ? token.get<std::string>() : std::string());
    if (!showPage(url, &FacebookWrapper::inviteFriendsListener, inviteHandler_) && inviteHandler_) {
        Callback done = std::move(inviteHandler_);
        done();
    }
}

bool FacebookWrapper::inviteFriendsListener(const std::string& url) {
    if (url.find("closepopup=1") == std::string::npos) return true;
    CloseableWebPopup::closeCurWindow();
    if (Callback done = inviteHandler_) done();
    return false;
}

}  // namespace tindora
