// A row of texts, pictures and counters laid out left to right, such as "One game
// costs" followed by a caps counter.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "foundation/tmessages.h"
#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

// One laid-out piece: its group (a text or a picture is its own group) and, for a
// "numberWithIcon" segment, the counter, which the caller may update later.
struct GlyphItem {
    platform::DisplayObjectPtr group;
    std::shared_ptr<NumberWithIcon> counter;
};

struct TextWithGlyphs {
    std::shared_ptr<platform::Group> group;
    std::vector<GlyphItem> items;  // in the segments' order
};

// Texts are black in the interface font, top edge on y = 0; pictures are centred on
// y = 0; pieces follow each other `gap` apart.
TextWithGlyphs getTextWithGlyphs(const Messages::SegmentRow& segments, double size = 14, double gap = 10);

}  // namespace tindora
