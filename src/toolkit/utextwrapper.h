// Word wrapping by character count, and a group of text lines built from it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

// The text with line breaks put before every word that would carry its line, counted
// from the start of its indent, past `limit` bytes. The whitespace between words that
// stay together is kept; a word at the very start never moves.
std::string wrap(const std::string& text, std::size_t limit = 72, const std::string& indent = {},
                 std::optional<std::string> firstIndent = {});

// The pieces between the occurrences of the plain separator; nothing when it is empty.
std::optional<std::vector<std::string>> explode(const std::string& separator, const std::string& text);

struct WrappedTextOptions {
    std::size_t charsPerLine = 72;
    double size = 12;
    std::string font = "Helvetica";
    Rgb colour{255, 255, 255};
    bool centred = false;  // every line is centred on x = 0 either way
    std::string indent{};
    std::optional<std::string> firstIndent{};
    double lineSpacing = 1.1;
};

// One text per line, line k centred at (0, size x lineSpacing x (k - 1)). The first
// line is always empty, so the text itself begins one line down.
std::shared_ptr<platform::Group> wrappedText(const std::string& text, const WrappedTextOptions& options = {});

}  // namespace tindora
