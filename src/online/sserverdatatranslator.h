// The game server's protocol: each operation on the server is one HTTP POST of a
// six-element JSON envelope to the server's address. This module builds the
// envelopes (and the packed state a save carries) and posts them; the account
// services read the replies.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "foundation/json.h"

namespace tindora {

enum class RequestType {
    LoadState = 1,
    SaveState = 2,
    FetchFriendIsland = 3,
    FriendBonusCollected = 4,
    FetchFriends = 10,
    RedeemPromoCode = 11,
};

// The platform's completion of a request: the reply text and whether the network failed.
struct ServerReply {
    bool isError = false;
    std::string response;
};
using ReplyListener = std::function<void(const ServerReply&)>;

class ServerDataTranslator {
  public:
    static ServerDataTranslator& instance();
    // Idempotent: builds the instance.
    static void load();

    // The player's whole state as the save request carries it.
    Json packGameState();

    void saveCurState(ReplyListener listener);
    void getGameState(ReplyListener listener);
    void getFriends(ReplyListener listener);
    void getFriendHomeIsland(const Json& friendId, ReplyListener listener);
    // Without a listener the reply is dropped.
    void saveCollectedCho(const Json& friendId, ReplyListener listener = {});
    void inputCode(const std::string& code, ReplyListener listener);

    // The envelope of a request with its extras, as it would be posted now.
    Json buildEnvelope(RequestType type, const Json& extras);

    // The server reads a table keyed by whole numbers from 1 as a list (null in the
    // gaps) unless it is sparse: largest key above 10 and above twice the entries,
    // then as a record keyed by the decimal texts. An empty table is an empty list.
    static Json writeNumberKeyedTable(const std::map<long long, Json>& table);

  private:
    void post(RequestType type, const Json& extras, ReplyListener listener);
};

}  // namespace tindora
