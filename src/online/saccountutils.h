// The account services: the one way into the game server and the login for the
// rest of the game. Requests arrive as bus events; each is dispatched under a
// request id with the waiting panel up, logs the player in first when it needs to,
// talks to the server and ends, which hides the panel and refreshes every screen.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/devent.h"
#include "foundation/dsubscription.h"
#include "online/iresponsependingdialogue.h"
#include "online/sserverdatatranslator.h"

namespace tindora {

class AccountUtils {
  public:
    static AccountUtils& instance();
    // Idempotent: builds the instance and registers its bus requests.
    static void load();

    // An operation as the dispatcher runs it, with the request's id.
    using AccountRequest = std::function<void(int id)>;

    // Runs an operation under a new request id with the named waiting panel
    // ("Synchronizing" when none is given); without a network connection only
    // "connectionError" is reported. The id given, or nothing then.
    std::optional<int> dispatch(const AccountRequest& operation,
                                const std::optional<std::string>& panel = {});
    // Ends a request: hides the waiting panel, refreshes the screens, forgets the id.
    void endRequest(std::optional<int> id = std::nullopt);
    // True once the player closed the waiting panel of this request.
    bool isTimedOut(int id) const;

    // The operations (the dispatcher calls them).
    void sync(int id, Callback handler);
    void load(int id, Callback handler);
    void save(int id, Callback handler);
    void switchUser(int id);
    void getFriends(int id);
    void getFriendHomeIsland(int id, const Json& friendId);
    void inviteFriends(int id);
    void requestPromo(int id, const std::string& code, Callback completeHandler);

    // The automatic synchronisation's attempt (every 600 s and on "doAutoSync").
    void autoSync();
    // Tells the ad network of this install until it has heard of it once.
    void installPing();

    // Sets the player back to a new player and wipes the local state.
    void resetToDefaults();

    std::shared_ptr<RequestTable> requests = std::make_shared<RequestTable>();
    int requestCounter = 1;

  private:
    struct Failure {
        const char* errorType;
        const char* errorData;
        bool endsRequest;
    };
    // The login-first rule: logs in, then runs `again` under the same id, or reports
    // the failure when the login left the player logged out.
    void loginThen(int id, std::function<void()> again, Failure failure, Callback cancel = {});
    // Every reply passes here: a timed-out request's reply is dropped, a network
    // failure ends the request with "connectionError", anything else is read.
    ReplyListener replyFor(int id, std::function<void(const ServerReply&)> reader);

    // Readers of the replies.
    void readSaveReply(int id, const ServerReply& reply, const Callback& handler);
    void readLoadReply(int id, const ServerReply& reply, const Callback& handler);
    void readFriendsReply(int id, const ServerReply& reply);
    void readFriendIslandReply(int id, const Json& friendId, const ServerReply& reply);
    void readPromoReply(int id, const ServerReply& reply, const Callback& completeHandler);
    void applySaveResponse(int id, const Json& response);
    void applyLoadedState(const Json& loaded);

    void registerRequests();
    Subscriptions listeners_;
};

}  // namespace tindora
