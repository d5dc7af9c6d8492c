// The text field: the window's SDL text input events feed the focused field.
#include "platform/textfield.h"

#include <SDL.h>

#include <algorithm>

#include "core/backend.h"
#include "platform/app.h"
#include "platform/touch.h"

namespace platform {
namespace {
TextField* focusedField = nullptr;
std::uint64_t keyboardHook = 0;

void startTextInput(bool on) {
    if (isHeadless() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void listenToKeyboard() {
    if (keyboardHook) return;
    keyboardHook = detail::addSdlEventHook([](const SDL_Event& e) {
        if (!focusedField) return;
        if (e.type == SDL_TEXTINPUT) {
            TextField::typeText(e.text.text);
        } else if (e.type == SDL_KEYDOWN) {
            const auto key = e.key.keysym.sym;
            if (key == SDLK_BACKSPACE) TextField::pressBackspace();
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) TextField::pressReturn();
        }
    });
}

// Drops the last UTF-8 character, not the last byte.
void popCharacter(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

TextField::TextField(double left, double top, double width, double height, Group* parent) {
    group = display::newGroup(parent);
    group->x = left;
    group->y = top;
    box_ = display::newRect(0, 0, width, height, group.get());
    box_->setFillColor(255, 255, 255);
    box_->setStrokeColor(90, 98, 112);
    box_->strokeWidth = 1;
    label_ = display::newText(" ", 0, 0, "", std::max(8.0, height * 0.55), group.get());
    label_->setTextColor(20, 24, 32);
    label_->y = height / 2;
    box_->addEventListener(events::touch, [this](TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) setFocus(true);
        return true;
    });
    redraw();
}

TextField::~TextField() {
    if (focusedField == this) {
        focusedField = nullptr;
        startTextInput(false);
    }
    if (group) group->removeSelf();
}

void TextField::setText(const std::string& text) {
    text_ = maxLength_ && text.size() > maxLength_ ? text.substr(0, maxLength_) : text;
    redraw();
}

void TextField::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    redraw();
}

void TextField::setFontSize(double size) {
    label_->setSize(size);
    redraw();
}

void TextField::setFocus(bool focus) {
    if (focus == focused()) return;
    if (focus) {
        if (focusedField) focusedField->setFocus(false);
        focusedField = this;
        listenToKeyboard();
        startTextInput(true);
        box_->setStrokeColor(40, 110, 220);
        notify(TextFieldEvent::Phase::Began);
    } else {
        focusedField = nullptr;
        startTextInput(false);
        box_->setStrokeColor(90, 98, 112);
        notify(TextFieldEvent::Phase::Ended);
    }
}

bool TextField::focused() const { return focusedField == this; }

void TextField::typeText(const std::string& text) {
    if (focusedField) focusedField->append(text);
}
void TextField::pressBackspace() {
    if (focusedField) focusedField->erase();
}
void TextField::pressReturn() {
    if (focusedField) focusedField->notify(TextFieldEvent::Phase::Submitted);
}

void TextField::append(const std::string& text) {
    std::string next = text_ + text;
    if (maxLength_ && next.size() > maxLength_) return;
    text_ = std::move(next);
    redraw();
    notify(TextFieldEvent::Phase::Editing);
}

void TextField::erase() {
    if (text_.empty()) return;
    popCharacter(text_);
    redraw();
    notify(TextFieldEvent::Phase::Editing);
}

void TextField::notify(TextFieldEvent::Phase phase) {
    if (!listener_) return;
    auto listener = listener_;  // the listener may destroy the field
    listener({phase, text_});
}

void TextField::redraw() {
    const bool empty = text_.empty();
    label_->setText(empty ? (placeholder_.empty() ? " " : placeholder_) : text_);
    const double shade = empty ? 150 : 20;
    label_->setTextColor(shade, shade, shade + 12);
    // A text longer than the field is narrowed to fit, so none of it runs past the edge.
    const double room = std::max(1.0, box_->width() - 10);
    label_->xScale = std::min(1.0, room / std::max(1.0, label_->width()));
    label_->x = 5 + label_->width() * label_->xScale / 2;
    label_->isVisible = true;
}

}  // namespace platform
