#include "online/saccountutils.h"

#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "data/duserinfo.h"
#include "data/errors.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tanalyticslogtags.h"
#include "online/events.h"
#include "online/sfacebookwrapper.h"
#include "platform/analytics.h"

namespace tindora {
namespace {

constexpr const char* kLoading = "Loading";
constexpr const char* kSubmitting = "Submitting";

struct State {
    bool loaded = false;
    AccountUtils accounts;
};
State& state() { return Modules::state<State>(); }

void fireError(const char* type, const char* data = nullptr) {
    Event e(events::error);
    e.set("errorType", type);
    if (data) e.set("errorData", data);
    EventBus::fireEvent(e);
}

bool loggedIn() { return FacebookWrapper::instance().loggedIn; }

}  // namespace

AccountUtils& AccountUtils::instance() {
    load();
    return state().accounts;
}

void AccountUtils::load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    Global::load();
    ServerDataTranslator::load();
    FacebookWrapper::load();
    ResponsePendingDialogue::load();
    s.accounts.registerRequests();
}

void AccountUtils::registerRequests() {
    using EventBus::subscribe;
    listeners_.add(subscribe(events::syncRequest, [](Event& e) {
        if (e.flag("needLogin") && !loggedIn()) return;
        Callback handler = e.callback("handler");
        instance().dispatch([handler](int id) { instance().sync(id, handler); });
    }));
    listeners_.add(subscribe(events::friendsRequest, [](Event&) {
        instance().dispatch([](int id) { instance().getFriends(id); }, kLoading);
    }));
    listeners_.add(subscribe(events::friendHomeIslandRequest, [](Event& e) {
        Json friendId = e.json("friendId");
        instance().dispatch([friendId](int id) { instance().getFriendHomeIsland(id, friendId); }, kLoading);
    }));
    listeners_.add(subscribe(events::friendChoCollected, [](Event& e) {
        // Told at once and forgotten: no probe, no id, no panel, no login.
        ServerDataTranslator::instance().saveCollectedCho(e.json("friendId"));
    }));
    listeners_.add(subscribe(events::inviteFriends, [](Event&) {
        instance().dispatch([](int id) { instance().inviteFriends(id); });
    }));
    listeners_.add(subscribe(events::requestPromo, [](Event& e) {
        const std::string code = e.str("code");
        Callback complete = e.callback("requestCompleteHandler");
        instance().dispatch([code, complete](int id) { instance().requestPromo(id, code, complete); },
                            kSubmitting);
    }));
    listeners_.add(subscribe(events::loginRequest,
                             [](Event&) { instance().dispatch([](int id) { instance().switchUser(id); }); }));
    listeners_.add(subscribe(events::resetGame, [](Event&) { instance().resetToDefaults(); }));
}

std::optional<int> AccountUtils::dispatch(const AccountRequest& operation,
                                          const std::optional<std::string>& panel) {
    if (!haveNetworkConnection()) {
        fireError(errors::connectionError);
        return std::nullopt;
    }
    requestCounter = requestCounter % 100 + 1;
    const int id = requestCounter;
    ResponsePendingDialogue::open(requests, id, panel, root.get());
    (*requests)[id] = RequestEntry{};
    operation(id);
    return id;
}

void AccountUtils::endRequest(std::optional<int> id) {
    ResponsePendingDialogue::close();
    EventBus::fireEvent(Event(), events::update_interface);
    if (id) requests->erase(*id);
}

bool AccountUtils::isTimedOut(int id) const {
    auto it = requests->find(id);
    return it != requests->end() && it->second.timedOut;
}

void AccountUtils::loginThen(int id, std::function<void()> again, Failure failure, Callback cancel) {
    FacebookWrapper::instance().login(
        [id, again = std::move(again), failure] {
            auto& self = instance();
            if (self.isTimedOut(id)) return;
            if (loggedIn()) {
                again();
                return;
            }
            fireError(failure.errorType, failure.errorData);
            if (failure.endsRequest) self.endRequest(id);
        },
        std::move(cancel));
}

ReplyListener AccountUtils::replyFor(int id, std::function<void(const ServerReply&)> reader) {
    return [id, reader = std::move(reader)](const ServerReply& reply) {
        auto& self = instance();
        if (self.isTimedOut(id)) return;
        if (reply.isError) {
            self.endRequest(id);
            fireError(errors::connectionError);
            return;
        }
        reader(reply);
    };
}

// ---- Operations

void AccountUtils::sync(int id, Callback handler) {
    if (!loggedIn()) {
        loginThen(
            id, [id, handler] { instance().sync(id, handler); },
            {errors::couldNotSync, "(couldn't sync)", false}, [id] { instance().endRequest(id); });
        return;
    }
    ServerDataTranslator::instance().saveCurState(
        replyFor(id, [id, handler](const ServerReply& r) { instance().readSaveReply(id, r, handler); }));
}

void AccountUtils::load(int id, Callback handler) {
    if (!loggedIn()) {
        loginThen(id, [id, handler] { instance().load(id, handler); },
                  {errors::couldNotSync, "(couldn't load)", true});
        return;
    }
    ServerDataTranslator::instance().getGameState(
        replyFor(id, [id, handler](const ServerReply& r) { instance().readLoadReply(id, r, handler); }));
}

void AccountUtils::save(int id, Callback handler) {
    if (!loggedIn()) {
        // After the login the save runs without the caller's handler.
        loginThen(id, [id] { instance().save(id, nullptr); },
                  {errors::couldNotSync, "(couldn't save)", false});
        return;
    }
    ServerDataTranslator::instance().saveCurState(replyFor(id, [id, handler](const ServerReply& r) {
        auto& self = instance();
        self.readSaveReply(id, r, nullptr);
        if (handler) handler();
    }));
}

void AccountUtils::switchUser(int id) {
    FacebookWrapper::instance().logout([] { EventBus::fireEvent(Event(events::syncRequest)); },
                                       [id] { instance().endRequest(id); });
}

void AccountUtils::getFriends(int id) {
    if (!loggedIn()) {
        sync(id, [id] {
            auto& self = instance();
            if (self.isTimedOut(id)) return;
            if (loggedIn()) {
                self.getFriends(id);
            } else {
                fireError(errors::couldNotGetFriends, "(couldn't sync)");
            }
        });
        return;
    }
    ServerDataTranslator::instance().getFriends(
        replyFor(id, [id](const ServerReply& r) { instance().readFriendsReply(id, r); }));
}

void AccountUtils::getFriendHomeIsland(int id, const Json& friendId) {
    if (!loggedIn()) {
        loginThen(id, [id, friendId] { instance().getFriendHomeIsland(id, friendId); },
                  {errors::couldNotGetHomeIsland, "(couldn't sync)", false});
        return;
    }
    ServerDataTranslator::instance().getFriendHomeIsland(
        friendId, replyFor(id, [id, friendId](const ServerReply& r) {
            instance().readFriendIslandReply(id, friendId, r);
        }));
}

void AccountUtils::inviteFriends(int id) {
    if (!loggedIn()) {
        loginThen(id, [id] { instance().inviteFriends(id); },
                  {errors::connectionError, "(couldn't sync)", false});
        return;
    }
    platform::analytics::logEvent(LogTags::FriendsInvite);
    FacebookWrapper::instance().inviteFriends([id] { instance().endRequest(id); });
}

void AccountUtils::requestPromo(int id, const std::string& code, Callback completeHandler) {
    ServerDataTranslator::instance().inputCode(code,
                                               replyFor(id, [id, completeHandler](const ServerReply& r) {
                                                   instance().readPromoReply(id, r, completeHandler);
                                               }));
}

// ---- Readers. What a reply changes in the player's state is applied by the
// synchronisation, friends and promo-code services built on these; here every
// read reply ends its request.

void AccountUtils::readSaveReply(int id, const ServerReply&, const Callback& handler) {
    endRequest(id);
    if (handler) handler();
}

void AccountUtils::readLoadReply(int id, const ServerReply&, const Callback& handler) {
    endRequest(id);
    if (handler) handler();
}

void AccountUtils::readFriendsReply(int id, const ServerReply&) { endRequest(id); }

void AccountUtils::readFriendIslandReply(int id, const Json&, const ServerReply&) { endRequest(id); }

void AccountUtils::readPromoReply(int id, const ServerReply& reply, const Callback& completeHandler) {
    // A reply without text leaves the request open until the player closes the panel.
    if (reply.response.empty()) return;
    if (completeHandler) completeHandler();
    endRequest(id);
}

// ---- Reset to defaults

void AccountUtils::resetToDefaults() {
    const Json profile = UserInfo::getDefaultProfile();
    for (const auto& [name, value] : profile.items()) User::setParameter(name, value);
    InventoryInfo::saveInventory(InventoryInfo::getDefaultInventory());
    UserInfo::calculateUserAttributes(static_cast<double>(User::getExperience()), User::levelFields());
    HomeIslandInfo::resetHomeIsland();
    PersistanceManager::instance().rememberSaveCount(0);
    IslandsInfo::resetCache();
    EventBus::fireEvent(Event(events::dataWipe));
}

}  // namespace tindora
