/*
 * Breaks text into lines by byte count and builds display texts from them. wrappedText cuts its
 * input into paragraphs with explode, wraps each one, joins them with line breaks and cuts the
 * result again into the final lines.
 */
#include "toolkit/utextwrapper.h"

#include <cctype>

#include "foundation/ublurrytextfixer.h"

namespace tindora {
namespace {
// The cast matters: std::isspace is undefined for negative values other than EOF, and bytes of
// UTF-8 text can be negative as plain char.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string wrap(const std::string& text, std::size_t limit, const std::string& indent,
                 std::optional<std::string> firstIndent) {
    const std::string first = firstIndent.value_or(indent);
    // Positions count from 1 in the text given, as the line start does.
    long long here = 1 - static_cast<long long>(first.size());
    std::string out;
    std::size_t i = 0;
    // A word at the very start has no whitespace before it and stays where it is.
    while (i < text.size() && !isSpace(text[i])) out += text[i++];
    while (i < text.size()) {
        const std::size_t spaceStart = i;
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t wordStart = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (wordStart == i) {  // trailing whitespace without a word
            out.append(text, spaceStart, std::string::npos);
            break;
        }
        const long long after = static_cast<long long>(i) + 1;  // just after the word
        // With limit 7 and no indents, "aaa bbb ccc" gives 8 - 1 = 7 for bbb, which stays, and 12
        // - 1 = 11 for ccc, which starts a new line without the whitespace before it. A word
        // longer than the limit is moved whole, not split.
        if (after - here > static_cast<long long>(limit)) {
            here = static_cast<long long>(wordStart) + 1 - static_cast<long long>(indent.size());
            out += "\n" + indent;
        } else {
            out.append(text, spaceStart, wordStart - spaceStart);
        }
        out.append(text, wordStart, i - wordStart);
    }
    return first + out;
}

std::optional<std::vector<std::string>> explode(const std::string& separator, const std::string& text) {
    // An empty separator would be found again at the same position, and the loop below would not
    // end.
    if (separator.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        pieces.push_back(text.substr(from, at - from));
    // The tail is added even when empty, so there is at least one piece.
    pieces.push_back(text.substr(from));
    return pieces;
}

std::shared_ptr<platform::Group> wrappedText(const std::string& text, const WrappedTextOptions& o) {
    std::string all;
    const auto paragraphs = *explode("\n", text);
    // wrap does not restart its count at a line break inside the text, so it gets one paragraph at
    // a time.
    for (const auto& paragraph : paragraphs)
        all += "\n" + wrap(paragraph, o.charsPerLine, o.indent, o.firstIndent);
    auto group = platform::display::newGroup();
    const auto lines = *explode("\n", all);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto line = BlurryTextFixer::newText(lines[k], 0, o.size * o.lineSpacing * static_cast<double>(k),
                                             o.font, o.size, group.get());
        line->setTextColor(o.colour.r, o.colour.g, o.colour.b);
    }
    return group;
}

}  // namespace tindora
