// Two pop-ups to earn starmoney with friends: enter a friend's code once (both
// players get a bonus from the server), invite friends through the invitation page,
// and read the player's own code. EarnStarmoney opens on "showPromoCodeWindow" (the
// store's promo tile, the friends map's invitation island, the need-starmoney
// pop-up); EarnStarmoneyPromo, the larger campaign form with a hint, on
// "showPromoCampaignWindow" (the heads-up display's promo icon). The pop-up manager
// presents both by name once load() has registered them.
//
// The code is typed into the engine's text field over the pop-up; submitting sends
// it to the account services ("requestPromo"), which close the pop-up when the
// server has answered, whatever the answer. Every close counts in the game value
// "promoCodeClosedCount"; the promo icon goes once it reaches the settings' limit.
#pragma once
#include <memory>
#include <string>

#include "foundation/dsubscription.h"
#include "platform/display.h"
#include "platform/textfield.h"
#include "popups/ippopup.h"

namespace tindora {

class EarnStarmoney : public std::enable_shared_from_this<EarnStarmoney> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/EarnStarmoney/";
    static constexpr const char* kOkButton = "zzResources/Interface/Icons/OkButton.png";
    static constexpr double kFieldWidth = 108, kFieldHeight = 30;

    // Registers both pop-ups with the pop-up manager; idempotent.
    static void load();

    // Built for one showing; it keeps itself until it closes.
    static std::shared_ptr<EarnStarmoney> create();
    virtual ~EarnStarmoney();
    EarnStarmoney(const EarnStarmoney&) = delete;
    EarnStarmoney& operator=(const EarnStarmoney&) = delete;

    // The account services' answer to the code: the pop-up closes.
    void handlePromoComplete();
    // The field over the pop-up and the input panel, after a release on "Input Code"
    // while logged in.
    void showCodeInput();
    // Sends the field's text as the code and takes the input away.
    void submit();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<Popup> popup;
    // The left button: "Input Code", or "Already used" once a code was redeemed.
    std::shared_ptr<platform::Group> inputCodeButton;
    std::shared_ptr<platform::Group> inviteButton;
    std::shared_ptr<platform::Text> ownCode;
    std::shared_ptr<platform::Group> explanation;
    // While the code input is shown: the panel, the touch eater beside it and the field.
    std::shared_ptr<platform::Group> codeInputGroup;
    std::shared_ptr<platform::Rect> codeInputEater;
    std::shared_ptr<platform::Image> okButton;
    std::unique_ptr<platform::TextField> codeInput;

  protected:
    // What the two pop-ups differ in.
    struct Look {
        const char* background;
        const char* ownCodeLabel;
        const char* missOut;    // the login alert's first button: closes the pop-up
        const char* freeStuff;  // its second: logs in and synchronises
    };
    explicit EarnStarmoney(const Look& look);
    // The frame, the body, the buttons and the own-code line.
    void build();
    // The explanation in its bubble under a starmoney.
    virtual void buildBody();

  private:
    void buildButtons();
    void askToLogIn();
    void refreshOwnCode();
    void removeCodeInput();
    void countClose();

    Look look_;
    Subscription onRefresh_;
};

class EarnStarmoneyPromo : public EarnStarmoney {
  public:
    static std::shared_ptr<EarnStarmoneyPromo> create();

    // The pile of starmoney and the explanation on their panel, and the hint.
    std::shared_ptr<platform::Group> mainMessage;
    std::shared_ptr<platform::Group> hint;

  private:
    EarnStarmoneyPromo();
    void buildBody() override;
};

}  // namespace tindora
