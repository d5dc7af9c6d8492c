/*
 * Walks the segments once with a pen position that marks where the next piece's left edge goes.
 * Each branch builds its piece and puts it in the row's group, then shared code measures it, sets
 * its x and moves the pen on.
 */
#include "toolkit/ttextwithglyphs.h"

#include <iostream>

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"

namespace tindora {

TextWithGlyphs getTextWithGlyphs(const Messages::SegmentRow& segments, double size, double gap) {
    TextWithGlyphs row{platform::display::newGroup(), {}};
    double p = 0;
    for (const auto& segment : segments) {
        GlyphItem item;
        if (segment.type == "text") {
            auto text = BlurryTextFixer::newText(segment.content, 0, 0, std::nullopt, size, row.group.get());
            text->setTextColor(0, 0, 0);
            text->y = shownHeight(*text) / 2;
            item.group = text;
        } else if (segment.type == "glyph") {
            auto icon = createIcon(segment.content);
            row.group->insert(icon);
            icon->y = 0;
            item.group = icon;
        } else if (segment.type == "numberWithIcon") {
            item.counter = std::make_shared<NumberWithIcon>(segment.number, segment.content,
                                                            NumberWithIcon::Options{.textSize = size});
            row.group->insert(item.counter->group);
            item.group = item.counter->group;
            // Cancels the half width added below, so the counter's origin lands one gap past the
            // pen whatever its width: with the pen at 0, width 40 and gap 10, p becomes -10, x
            // becomes 10, and the next piece starts at 45.
            p += -shownWidth(*item.group) / 2 + gap;
            item.group->y = shownHeight(*item.counter->field) / 2;
        } else {
            std::cerr << "A row of text and pictures has a piece of unknown type \"" << segment.type
                      << "\"; it is left out\n";
            continue;
        }
        const double w = shownWidth(*item.group);
        item.group->x = p + w / 2;
        p += w + gap;
        if (item.counter) p += gap / 2;
        row.items.push_back(std::move(item));
    }
    return row;
}

}  // namespace tindora
