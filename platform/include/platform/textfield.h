// A one-line text field: typed text goes to the field that has the keyboard's
// focus; Return submits. A tap on the field gives it the focus.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"

namespace platform {

struct TextFieldEvent {
    enum class Phase { Began, Editing, Submitted, Ended };
    Phase phase = Phase::Began;
    std::string text;
};

class TextField {
  public:
    // Top-left corner at (left, top) in `parent` (the stage when none is given).
    TextField(double left, double top, double width, double height, Group* parent = nullptr);
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    std::shared_ptr<Group> group;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void setPlaceholder(const std::string& text);
    // The typed text's size (by default a little over half the field's height).
    void setFontSize(double size);
    // At most this many bytes are kept (0: no limit).
    void setMaxLength(std::size_t bytes) { maxLength_ = bytes; }
    void setListener(std::function<void(const TextFieldEvent&)> listener) { listener_ = std::move(listener); }

    // Takes the keyboard's focus (taking it from any other field) or gives it up.
    void setFocus(bool focus);
    bool focused() const;

    // Keyboard input for the focused field: the window's text events call these,
    // tests call them directly.
    static void typeText(const std::string& text);
    static void pressBackspace();
    static void pressReturn();

  private:
    void redraw();
    void notify(TextFieldEvent::Phase phase);
    void append(const std::string& text);
    void erase();

    std::string text_, placeholder_;
    std::size_t maxLength_ = 0;
    std::function<void(const TextFieldEvent&)> listener_;
    std::shared_ptr<Rect> box_;
    std::shared_ptr<Text> label_;
};

}  // namespace platform
