/*
 * Builds both starmoney pop-ups from one skeleton, in which only the texts and pictures of look_
 * and the virtual buildBody() differ. A release on the left button leads to a login alert or to
 * the code input; submit() then sends the code along with a callback that closes the pop-up.
 * Closing by any route runs the handlers set in build(), which remove the input, count the close
 * and end the subscription. As the code field is not part of the pop-up's group, removeCodeInput()
 * has to take it away separately.
 */
#include "popups/ipearnstarmoney.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "online/events.h"
#include "online/sfacebookwrapper.h"
#include "online/snativealert.h"
#include "popups/ippopupmanager.h"
#include "toolkit/events.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {

constexpr double kButtonsApart = 5;         // either side of the centre
constexpr double kButtonsAboveBottom = 30;  // their bottoms above the background's edge
constexpr double kLabelSize = 24;
constexpr double kOwnCodeSize = 18;
constexpr double kCodeHeaderSize = 18;
constexpr double kCodeInputBottom = 37;  // the input panel's bottom, below the pop-up's centre
constexpr double kFieldTopAboveCentre = 48;
constexpr double kFieldFontSize = 22;

namespace Texts = Constants::Popups::Starmoney;

struct State {
    bool loaded = false;
};
State& state() { return Modules::state<State>(); }

std::string in(const char* name) { return std::string(EarnStarmoney::kFolder) + name; }

PersistanceManager& db() { return PersistanceManager::instance(); }

// A value that is missing or not a number reads as 0, so a new player counts as having used no
// code and closed nothing.
double storedNumber(const char* name) {
    const Json v = db().loadValue(name);
    return v.is_number() ? v.get<double>() : 0;
}

std::shared_ptr<platform::Image> picture(const std::string& path, platform::Group& parent) {
    auto image = platform::display::newImage(path);
    parent.insert(image);
    image->x = image->y = 0;
    return image;
}

// Wrapped black lines whose block is centred on the holder's origin.
std::shared_ptr<platform::Group> centredText(const std::string& text, std::size_t charsPerLine, double size) {
    WrappedTextOptions o;
    o.charsPerLine = charsPerLine;
    o.size = size;
    o.font = Font;
    o.colour = Rgb{0, 0, 0};
    o.centred = true;
    auto holder = platform::display::newGroup();
    auto block = wrappedText(text, o);
    holder->insert(block);
    // The lines that show: the block's first line is always empty.
    double top = 0, bottom = 0;
    // Tells "no line seen yet" from a real edge at 0. Lines centred at 20 and 40 with a half
    // height of 8 give 12 and 48, so the block moves to -30; starting the minimum from 0 would
    // give -24. Without any visible line the block stays at 0.
    bool any = false;
    for (const auto& child : block->children()) {
        auto line = std::dynamic_pointer_cast<platform::Text>(child);
        if (!line || line->text().empty()) continue;
        const double half = line->height() * line->yScale / 2;
        top = any ? std::min(top, line->y - half) : line->y - half;
        bottom = any ? std::max(bottom, line->y + half) : line->y + half;
        any = true;
    }
    block->y = -(top + bottom) / 2;
    return holder;
}

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group& parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, Font, size, &parent);
    t->setTextColor(0, 0, 0);
    return t;
}

// A button's picture with its label over the middle; without a release it is inert.
std::shared_ptr<platform::Group> button(const std::string& picturePath, const std::string& label,
                                        ListenerUtils::ReleaseCallback onRelease) {
    auto g = platform::display::newGroup();
    auto image = picture(picturePath, *g);
    blackText(label, kLabelSize, *g);
    if (onRelease) {
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(g, std::move(onRelease));
    } else {
        // Only the picture is dimmed; the label keeps its full strength.
        image->alpha = 0.8;
    }
    return g;
}

std::string ownCodeText(const char* label) {
    // The code may be stored as text or as a number; dump() writes a number as its plain digits,
    // so 4711 shows as "Your code: 4711". An empty or missing code gives the login hint.
    const Json code = db().loadValue("promoCode");
    if (code.is_string() && !code.get<std::string>().empty()) return label + code.get<std::string>();
    if (code.is_number()) return label + code.dump();
    return label + std::string("Login for your code!");
}

}  // namespace

void EarnStarmoney::load() {
    if (state().loaded) return;
    state().loaded = true;
    // The pointer from create() is gone when this builder returns; the pop-up lives on through
    // keepUntilClosed() in build().
    PopupManager::registerPopup("EarnStarmoney",
                                [](const PopupManager::Argument&) { return create()->group; });
    // Its one argument is not used.
    PopupManager::registerPopup("EarnStarmoneyPromo", [](const PopupManager::Argument&) {
        return EarnStarmoneyPromo::create()->group;
    });
}

EarnStarmoney::EarnStarmoney(const Look& look) : look_(look) {}

EarnStarmoney::~EarnStarmoney() = default;

std::shared_ptr<EarnStarmoney> EarnStarmoney::create() {
    // build() is called after construction for two reasons: weak_from_this() needs an owning
    // shared_ptr, and a virtual call from the base constructor would reach the base's buildBody()
    // even for the promo form.
    std::shared_ptr<EarnStarmoney> p(
        new EarnStarmoney({"Background.png", "Your code: ", "I want to miss out", "I want free stuff"}));
    p->build();
    return p;
}

std::shared_ptr<EarnStarmoneyPromo> EarnStarmoneyPromo::create() {
    std::shared_ptr<EarnStarmoneyPromo> p(new EarnStarmoneyPromo());
    p->build();
    return p;
}

EarnStarmoneyPromo::EarnStarmoneyPromo()
    : EarnStarmoney({"BackgroundLarge.png", "Your treasure code: ", "No, I want to miss out",
                     "Yes, I want free stuff"}) {}

void EarnStarmoney::build() {
    popup =
        Popup::create(in(look_.background), in("WindowIcon.png"), std::string(Texts::EarnStarmoneyHeader));
    group = popup->group;
    // The body goes into the group before the buttons, so the buttons lie above it where they
    // overlap.
    buildBody();
    buildButtons();
    // This object holds the pop-up, so its close handlers hold the object only weakly; the one
    // strong link back is keepUntilClosed() below, which lasts until closing.
    std::weak_ptr<EarnStarmoney> weak = weak_from_this();
    popup->addCloseHandler([weak] {
        if (auto self = weak.lock()) self->removeCodeInput();
    });
    popup->addCloseHandler([weak] {
        if (auto self = weak.lock()) self->countClose();
    });
    popup->addCloseHandler([weak] {
        if (auto self = weak.lock()) self->onRefresh_.reset();
    });
    // The listener uses a plain this, so the subscription must not outlive the object; the close
    // handler above drops it.
    onRefresh_ = EventBus::subscribe(events::update_interface, [this](Event&) { refreshOwnCode(); });
    popup->keepUntilClosed(shared_from_this());
}

void EarnStarmoney::buildBody() {
    auto bubble = picture(in("MessageBubble.png"), *group);
    bubble->y = 7;
    explanation = centredText(Texts::EarnStarmoneyExplanation, 45, 13);
    group->insert(explanation);
    // On the bubble's body, below its tail.
    explanation->y = bubble->y + 6;
    auto star = picture(in("Starmoney.png"), *group);
    // The star overlaps the bubble's top edge by 4: with a bubble 100 high and a star 40 high its
    // centre is at -59 and its lower edge at -39, while the bubble begins at -43.
    star->y = bubble->y - bubble->height() / 2 - star->height() / 2 + 4;
}

void EarnStarmoneyPromo::buildBody() {
    mainMessage = platform::display::newGroup(group.get());
    mainMessage->y = -45;
    auto panel = picture(in("MainMessage.png"), *mainMessage);
    auto pile = picture(in("PileOfStarmoney.png"), *mainMessage);
    // The pile stands at the panel's left end; the panel and the text take the rest.
    const double width = pile->width() + panel->width();
    // Pile and panel are centred as a pair and touch: 100 and 300 wide, they get their centres at
    // -150 and 50 and meet at -100.
    pile->x = -width / 2 + pile->width() / 2;
    panel->x = width / 2 - panel->width() / 2;
    explanation = centredText(Texts::EarnStarmoneyExplanation, 30, 16);
    mainMessage->insert(explanation);
    explanation->x = panel->x;

    hint = platform::display::newGroup(group.get());
    auto area = picture(in("HintArea.png"), *hint);
    hint->insert(centredText(Texts::EarnStarmoneyPopupHint, 45, 13));
    // The hint's top edge sits 2 below the panel's bottom edge, whatever the heights of the two
    // pictures.
    hint->y = mainMessage->y + panel->height() / 2 + 2 + area->height() / 2;
}

void EarnStarmoney::buildButtons() {
    // This must come before the mark is read below, so that with the switch on a code can be
    // entered again.
    if (SystemConstants::clearPromoCodeEnteredAtLaunch) db().saveValue("promoCodeInputted", 0);
    std::weak_ptr<EarnStarmoney> weak = weak_from_this();
    if (storedNumber("promoCodeInputted") == 1) {
        inputCodeButton = button(in("InactiveButton.png"), "Already used", {});
    } else {
        inputCodeButton = button(in("Button.png"), Texts::InputCode, [weak](platform::TouchEvent&) {
            auto self = weak.lock();
            if (!self) return;
            // The login is checked at each release, not when the button is built, so a player who
            // logs in through the alert can go on in the same pop-up.
            if (FacebookWrapper::instance().loggedIn)
                self->showCodeInput();
            else
                self->askToLogIn();
        });
    }
    inviteButton = button(in("Button.png"), Texts::InviteFriends,
                          [](platform::TouchEvent&) { EventBus::fireEvent(Event(events::inviteFriends)); });
    group->insert(inputCodeButton);
    group->insert(inviteButton);
    const double bottom = popup->background->height() / 2 - kButtonsAboveBottom;
    // The buttons are aligned by their lower edges, so they may differ in height: on a background
    // 320 high that edge is at 130, and a button 40 high is centred at 110.
    for (const auto& b : {inputCodeButton, inviteButton}) b->y = bottom - b->height() / 2;
    inputCodeButton->x = -kButtonsApart - inputCodeButton->width() / 2;
    inviteButton->x = kButtonsApart + inviteButton->width() / 2;

    ownCode = blackText(ownCodeText(look_.ownCodeLabel), kOwnCodeSize, *group);
    // The line hangs 2 below the buttons, in the strip left free under them; yScale turns the
    // text's height into the height it is shown at.
    ownCode->y = bottom + 2 + ownCode->height() * ownCode->yScale / 2;
}

void EarnStarmoney::askToLogIn() {
    std::weak_ptr<EarnStarmoney> weak = weak_from_this();
    NativeAlert::show(
        "Not logged in",
        "You must login to Facebook first. This will allow you to get bonus starmoney from input "
        "codes, and access other awesome bonus features!",
        {look_.missOut, look_.freeStuff}, [weak](int pressed) {
            // Buttons are numbered from 1 in the order of the list above; any other value changes
            // nothing. The alert may outlast the pop-up, hence the weak pointer.
            if (pressed == 1) {
                if (auto self = weak.lock()) self->popup->close();
            } else if (pressed == 2) {
                // Logs the player in and synchronises; the pop-up stays.
                EventBus::fireEvent(Event(events::syncRequest));
            }
        });
}

void EarnStarmoney::showCodeInput() {
    // The handler that removes the input has already run on a closed pop-up, so a field made now
    // would stay on the screen.
    if (popup->closed()) return;
    // Shown once: a second release puts the keyboard back in the field.
    if (codeInput) {
        codeInput->setFocus(true);
        return;
    }
    using platform::display::contentHeight;
    using platform::display::contentWidth;
    // Over the lower right of the pop-up, the invite button among it.
    codeInputEater = platform::display::newRect(0, 0, contentWidth, contentHeight, group.get());
    // The eater has no opacity, so it is marked hit-testable to go on taking touches.
    codeInputEater->setFillColor(0, 0, 0, 0);
    codeInputEater->isHitTestable = true;
    codeInputEater->addEventListener(platform::events::touch, touchEater);
    codeInputEater->addEventListener(platform::events::tap, touchEater);

    // Inserted after the eater, so the panel and its OK button lie above it and can still be used.
    codeInputGroup = platform::display::newGroup(group.get());
    auto panel = picture(in("StarmoneyRewardBackground.png"), *codeInputGroup);
    auto header = blackText(Texts::CodeInputHeader, kCodeHeaderSize, *codeInputGroup);
    header->y = -panel->height() / 2 + 20;
    okButton = createIcon(kOkButton);
    codeInputGroup->insert(okButton);
    okButton->x = okButton->width() / 2 + 10;
    okButton->y = 0;
    std::weak_ptr<EarnStarmoney> weak = weak_from_this();
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(okButton, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->submit();
    });
    // The group's height comes from its contents, so this waits until they are in: a group 100
    // high goes to -13, which puts its lower edge at 37.
    codeInputGroup->y = kCodeInputBottom - codeInputGroup->height() / 2;

    // The field lies over everything, at its place on the screen.
    const double centreX = contentWidth / 2 - okButton->width() / 2;
    codeInput = std::make_unique<platform::TextField>(
        centreX - kFieldWidth / 2, contentHeight / 2 - kFieldTopAboveCentre, kFieldWidth, kFieldHeight);
    codeInput->setFontSize(Device == "iPad" ? 2 * kFieldFontSize : kFieldFontSize);
    codeInput->setListener([weak](const platform::TextFieldEvent& e) {
        if (e.phase != platform::TextFieldEvent::Phase::Submitted) return;
        if (auto self = weak.lock()) self->submit();
    });
    codeInput->setFocus(true);
}

void EarnStarmoney::submit() {
    // The first submission removes the field, so a second one, from the OK button or the keyboard,
    // sends nothing.
    if (!codeInput) return;
    auto keep = shared_from_this();  // the answer may close the pop-up at once
    // The text is copied out first, because removeCodeInput() below destroys the field.
    const std::string code = codeInput->text();
    // The answer may come long after the player has closed the pop-up; the callback then finds
    // nothing to lock and does nothing.
    std::weak_ptr<EarnStarmoney> weak = keep;
    EventBus::fireEvent(
        Event(events::requestPromo).set("code", code).set("requestCompleteHandler", Callback([weak] {
                                                              if (auto self = weak.lock())
                                                                  self->handlePromoComplete();
                                                          })));
    // If the answer came during the event, closing has already removed the input, and this call
    // finds nothing left to do.
    removeCodeInput();
}

void EarnStarmoney::handlePromoComplete() { popup->close(); }

void EarnStarmoney::removeCodeInput() {
    if (codeInput) {
        // Giving up the focus puts the keyboard away before the field is destroyed.
        codeInput->setFocus(false);
        codeInput.reset();
    }
    // Without its panel the eater would leave the invite button dead.
    for (platform::DisplayObjectPtr o :
         {platform::DisplayObjectPtr(codeInputGroup), platform::DisplayObjectPtr(codeInputEater)})
        if (o) o->removeSelf();
    // Clearing the pointers lets this method run again without effect, as it does when the pop-up
    // closes after a submission.
    codeInputGroup.reset();
    codeInputEater.reset();
    okButton.reset();
}

void EarnStarmoney::countClose() {
    // The new count is stored before the event goes out, so its listeners read the raised value: a
    // stored 4 becomes 5, and a missing value becomes 1.
    db().saveValue("promoCodeClosedCount", static_cast<long long>(storedNumber("promoCodeClosedCount")) + 1);
    EventBus::fireEvent(Event(events::promoUpdate));
}

// A login from the alert leaves the pop-up open, so the line is read from the stored code again
// whenever the interface updates, not just once at building.
void EarnStarmoney::refreshOwnCode() {
    if (ownCode) ownCode->setText(ownCodeText(look_.ownCodeLabel));
}

}  // namespace tindora
