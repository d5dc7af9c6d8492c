// The composed buttons and the on/off controls: the framed item tile of the
// inventory and the decoration store, labelled buttons, a two-state push button and
// the sliding switch of the options screen. Touch handling goes through
// ListenerUtils; each `group` is placed by its owner.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/tween.h"
#include "toolkit/iwcounters.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

// A widget of a button: its group, and whatever keeps the widget alive (a counter).
struct Widget {
    platform::DisplayObjectPtr group;
    std::shared_ptr<void> owner{};
    template <typename T>
    static Widget of(std::shared_ptr<T> w) {
        return {w->group, w};
    }
};

struct ItemOffset {
    double x = 0, y = 0;
};

class ButtonWithFrameAndTwoWidgets {
  public:
    // The item is fitted, both ways, into the item background less the margin.
    ButtonWithFrameAndTwoWidgets(const std::string& frame, const IconSource& itemBackground,
                                 const platform::DisplayObjectPtr& item, Widget topWidget,
                                 std::optional<Widget> bottomWidget = {}, double margin = 5,
                                 ItemOffset itemOffset = {});
    // The new background takes the old one's place, right above the frame.
    void setItemBackground(const platform::DisplayObjectPtr& newBackground);

    std::shared_ptr<platform::Group> group;
    platform::DisplayObjectPtr background, itemBackground, item;
    Widget topWidget;
    std::optional<Widget> bottomWidget;
};

class ButtonWithLabel {
  public:
    ButtonWithLabel(const std::string& background, const std::string& label,
                    std::optional<std::string> icon = {}, double textSize = 22);
    // Each call adds one more release handler to the whole button.
    void setHandler(ListenerUtils::ReleaseCallback handler);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Text> label;
    std::shared_ptr<platform::Image> icon;
};

class ButtonWithIconAndLabel {
  public:
    enum class Positioning { Vertical, Horizontal };  // both lay the button out alike
    ButtonWithIconAndLabel(const std::string& background, const std::string& icon, const std::string& label,
                           std::function<void()> handler = {},
                           Positioning positioning = Positioning::Vertical);
    ButtonWithIconAndLabel(const ButtonWithIconAndLabel&) = delete;
    ButtonWithIconAndLabel& operator=(const ButtonWithIconAndLabel&) = delete;

    std::shared_ptr<platform::Group> group;
    std::function<void()> handler;  // looked up at each release

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class ButtonWithLabelIconWidget {
  public:
    ButtonWithLabelIconWidget(const std::string& background, const std::shared_ptr<platform::Text>& label,
                              const std::string& icon, Widget widget);
    void setWidget(Widget widget);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background, curIcon;
    Widget curWidget;

  private:
    void placeWidget();
};

class PushButton {
  public:
    PushButton(const std::string& up, const std::string& down);
    PushButton(const PushButton&) = delete;
    PushButton& operator=(const PushButton&) = delete;
    void addStateChangeHandler(std::function<void(bool)> handler) {
        stateHandlers.push_back(std::move(handler));
    }
    // Shows the state without telling the handlers.
    void setState(bool pushed);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> upState, downState;
    bool isPushed = false;
    std::vector<std::function<void(bool)>> stateHandlers;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class Switch {
  public:
    static constexpr double kSlideMs = 200;
    static inline const std::string picture = "zzResources/Interface/Widgets/Switch.png";

    Switch();
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;
    ~Switch();
    void flip() { setState(!curState); }
    // Slides the picture and tells the listeners, also when set from code.
    void setState(bool on);
    bool getState() const { return curState; }
    void addStateChangeListener(std::function<void(bool)> listener) {
        stateChangeListeners.push_back(std::move(listener));
    }

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> switchImage;
    bool curState = false;
    std::vector<std::function<void(bool)>> stateChangeListeners;
    platform::TweenId lastTransition = 0;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A switch under its background frame.
class SwitchButton {
  public:
    enum class State { On, Off };
    static inline const std::string backgroundPicture = "zzResources/Interface/Widgets/SwitchBackground.png";

    SwitchButton();

    std::shared_ptr<Switch> inner;
    std::shared_ptr<platform::Group> group;
    State curState = State::Off;
};

}  // namespace tindora
