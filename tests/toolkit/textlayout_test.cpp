// Word wrapping, splitting, wrapped line groups and rows of text and pictures.
#include <gtest/gtest.h>

#include "foundation/tmessages.h"
#include "toolkit/ttextwithglyphs.h"
#include "toolkit/utextwrapper.h"
#include "toolkitfixture.h"

using namespace tindora;

namespace {

// One call of wrap() and its result. With no `firstIndent` the first line gets `indent` like the
// others; an empty string there means a first line without any.
struct WrapCase {
    const char* text;
    std::size_t limit;
    std::string indent;
    std::optional<std::string> firstIndent;
    const char* want;
};
// The indent counts towards the limit: "ghijk lmno" is exactly 10 characters, but with two blanks
// in front it is 12, so lmno goes to a line of its own. A word longer than the limit is never cut.
const WrapCase kWraps[] = {
    {"abc def", 5, "", {}, "abc\ndef"},
    {"abc def", 7, "", {}, "abc def"},  // exactly 7: stays whole
    {"abc def ghijk lmno", 10, "  ", "", "abc def\n  ghijk\n  lmno"},
    {"abc def ghijk lmno", 10, "  ", {}, "  abc def\n  ghijk\n  lmno"},
    {"a verylongword b", 5, "", {}, "a\nverylongword\nb"},
    {"abcdefgh", 3, "", {}, "abcdefgh"},   // a first word never moves
    {"a  \tb", 10, "", {}, "a  \tb"},      // whitespace between words that stay is kept
    {"ab   cd", 3, "", {}, "ab\ncd"},      // a break replaces the whole run
    {"  ab cd ", 4, "", {}, "  ab\ncd "},  // leading and trailing blanks
    {"", 5, "> ", {}, "> "},
};

TEST(TextWrap, Cases) {
    for (const auto& c : kWraps) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" limit " << c.limit);
        EXPECT_EQ(wrap(c.text, c.limit, c.indent, c.firstIndent), c.want);
    }
    // 69 + 1 + 2 is 72 and just fits; one more x makes 73 and moves "yy" down.
    EXPECT_EQ(wrap(std::string(69, 'x') + " yy"), std::string(69, 'x') + " yy") << "72 by default";
    EXPECT_EQ(wrap(std::string(70, 'x') + " yy"), std::string(70, 'x') + "\nyy");
}

TEST(TextExplode, Cases) {
    using Pieces = std::vector<std::string>;
    // Four separators always give five pieces. Empty pieces are kept, also at both ends, so
    // positions in the result can be relied on.
    EXPECT_EQ(explode(",", ",a,,b,"), (Pieces{"", "a", "", "b", ""}));
    EXPECT_EQ(explode(",", "abc"), (Pieces{"abc"}));
    EXPECT_EQ(explode("::", "a::b:c"), (Pieces{"a", "b:c"}));
    EXPECT_EQ(explode(".", "a.b"), (Pieces{"a", "b"})) << "a plain separator, not a pattern";
    EXPECT_EQ(explode(",", ""), (Pieces{""}));
    // An empty separator gives no result at all, which differs from the single empty piece that an
    // empty text gives.
    EXPECT_FALSE(explode("", "abc"));
}

// The tests above work on plain strings; those below create display objects and so need the
// toolkit fixture.
class TextLayoutTest : public ToolkitTest {};

TEST_F(TextLayoutTest, WrappedTextStartsWithAnEmptyLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // The extra empty line always comes first, so an empty text gives two lines: that one and its
    // own.
    const Case cases[] = {
        {"one\ntwo", {"", "one", "two"}},
        {"", {"", ""}},
        {"alpha beta gamma", {"", "alpha", "beta", "gamma"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto g = wrappedText(c.text, {.charsPerLine = 6, .size = 20});
        ASSERT_EQ(g->numChildren(), static_cast<int>(c.lines.size()));
        for (int k = 1; k <= g->numChildren(); ++k) {
            // Children count from 1, hence the k - 1 below. The assert stops the test before a
            // child that is not a text could be used as a null pointer.
            auto t = std::dynamic_pointer_cast<platform::Text>(g->child(k));
            ASSERT_TRUE(t);
            EXPECT_EQ(t->text(), c.lines[k - 1]);
            EXPECT_DOUBLE_EQ(t->x, 0);
            // The default line spacing is 1.1 times the size, so lines stand at 0, 22, 44; the
            // first visible text is therefore at 22.
            EXPECT_NEAR(t->y, 20 * 1.1 * (k - 1), 1e-9);
            EXPECT_EQ(t->font(), "Helvetica");
            EXPECT_EQ(t->size(), 20);
            EXPECT_EQ(t->color.r, 255);
        }
    }
    auto black = wrappedText("a", {.size = 14, .font = Font, .colour = {0, 0, 0}, .lineSpacing = 2});
    auto line = std::dynamic_pointer_cast<platform::Text>(black->child(2));
    EXPECT_EQ(line->font(), "Velmarc");
    EXPECT_EQ(line->color.g, 0);
    // Child 2 is the first visible line: size 14 times spacing 2 is 28.
    EXPECT_DOUBLE_EQ(line->y, 28);
}

TEST_F(TextLayoutTest, GlyphRowSpacing) {
    const Messages::SegmentRow row = {
        {"text", "Pay", 0}, {"glyph", IconsLoc + "Money.png", 0}, {"text", "now", 0}};
    auto laid = getTextWithGlyphs(row);
    ASSERT_EQ(laid.items.size(), 3u);
    auto text = std::dynamic_pointer_cast<platform::Text>(laid.items[0].group);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 14);
    EXPECT_EQ(text->color.r, 0);
    // Objects are placed by their centre, while the row is laid out from left edges.
    const auto left = [](const platform::DisplayObjectPtr& o) { return o->x - shownWidth(*o) / 2; };
    EXPECT_NEAR(left(laid.items[0].group), 0, 1e-9);
    EXPECT_NEAR(text->y - shownHeight(*text) / 2, 0, 1e-9) << "a text's top edge on y = 0";
    EXPECT_NEAR(left(laid.items[1].group), shownWidth(*text) + 10, 1e-9);
    EXPECT_NEAR(laid.items[1].group->y, 0, 1e-9) << "a picture centred on y = 0";
    EXPECT_NEAR(left(laid.items[2].group), shownWidth(*text) + 10 + shownWidth(*laid.items[1].group) + 10,
                1e-9);

    // The roulette's price: the counter is pulled back by half its width less a gap
    // and followed by half a gap more.
    auto price = getTextWithGlyphs(Messages::Roulette::PlayCost(50), 14, 10);
    ASSERT_EQ(price.items.size(), 3u);
    auto first = price.items[0].group;
    const auto& counter = price.items[1];
    ASSERT_TRUE(counter.counter);
    EXPECT_EQ(counter.counter->field->text(), "50");
    const double w0 = shownWidth(*first), w1 = shownWidth(*counter.group);
    // `p` is the counter's left edge. With w0 = 30 and w1 = 40 it is 30 + 10 - 20 + 10 = 30, so
    // the counter's centre is at 50 and the next text starts at 30 + 40 + 10 + 5 = 85.
    const double p = w0 + 10 - w1 / 2 + 10;
    EXPECT_NEAR(counter.group->x, p + w1 / 2, 1e-9);
    // The texts have their top edge on y = 0, so the counter goes down by half its field's height
    // to line up with them.
    EXPECT_NEAR(counter.group->y, shownHeight(*counter.counter->field) / 2, 1e-9);
    EXPECT_NEAR(left(price.items[2].group), p + w1 + 10 + 5, 1e-9);
}

}  // namespace
