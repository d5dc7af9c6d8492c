// The login: the game server's login, logout and invitation pages shown in the web
// pop-up, whose addresses are watched. A login ends at an address of the login page
// that carries the token, the user id, the name and the picture address.
#pragma once
#include <optional>
#include <string>

#include "foundation/devent.h"

namespace tindora {

class FacebookWrapper {
  public:
    static FacebookWrapper& instance();
    // Idempotent: builds the instance, logged in when a stored login is found.
    static void load();

    // The documents file of the player's picture.
    static constexpr const char* kAvatarFile = "avatar.jpg";

    bool loggedIn = false;

    void login(Callback completeHandler, Callback cancelHandler = {});
    void logout(Callback completeHandler, Callback cancelHandler = {});
    void inviteFriends(Callback handler);

    // The address listeners of the three pages: true lets the address load.
    bool loginListener(const std::string& url);
    bool logoutListener(const std::string& url);
    bool inviteFriendsListener(const std::string& url);

    struct LoginFields {
        std::optional<std::string> token, userId, name, picture;
    };
    // The fields of a closing address (the query's own keys; the name decoded once).
    static LoginFields readLoginFields(const std::string& url);

    void completeLogin(const LoginFields& fields);
    void completeLogout();

  private:
    // Shows a page when its address may carry the login; false (reported) when not.
    bool showPage(const std::string& url, bool (FacebookWrapper::*listener)(const std::string&),
                  const Callback& cancelHandler);

    Callback loginCompleteHandler_, logoutCompleteHandler_, cancelHandler_, inviteHandler_;
};

}  // namespace tindora
