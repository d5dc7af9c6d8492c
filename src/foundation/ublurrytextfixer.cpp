/*
 * Makes texts with default font and size and reports the scale they are drawn at.
 */
#include "foundation/ublurrytextfixer.h"

#include <algorithm>

#include "foundation/global.h"

namespace tindora {

namespace BlurryTextFixer {
void load() { Global::load(); }

std::shared_ptr<platform::Text> newText(const std::string& text, double x, double y,
                                        std::optional<std::string> font, std::optional<double> size,
                                        platform::Group* parent) {
    // The position is set afterwards through x and y, since those place the reference point.
    auto t = platform::display::newText(text, 0, 0, font.value_or(Font), size.value_or(16), parent);
    t->x = x;
    t->y = y;
    return t;
}

// A pixel scale of 2.5 gives 2.5, one of 0.5 gives 1.
double sizeMultiply() { return std::max(1.0, platform::display::pixelScale()); }
}  // namespace BlurryTextFixer

}  // namespace tindora
