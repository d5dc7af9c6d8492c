// Every text of the game is made through newText here: it fills in the game's
// defaults and puts the text's centre at the given point. Loading it loads the
// display layers first.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"

namespace tindora {

namespace BlurryTextFixer {
void load();

// Text empty, font `Font` and size 16 when not given; the text's reference point
// (its centre) goes to (x, y).
std::shared_ptr<platform::Text> newText(const std::string& text = {}, double x = 0, double y = 0,
                                        std::optional<std::string> font = {}, std::optional<double> size = {},
                                        platform::Group* parent = nullptr);

// How much finer than the content a text is rasterised: the screen's pixels per
// content unit when above 1, else 1. The platform rasterises at the window's real
// scale, so this only reports it.
double sizeMultiply();
}  // namespace BlurryTextFixer

}  // namespace tindora
