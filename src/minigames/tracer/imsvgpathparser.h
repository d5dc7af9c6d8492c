// Reads a tracing figure from its vector file: only the first `points="..."`
// attribute counts, pairs x,y in drawing order, shifted so that the smallest x
// and the smallest y are 0.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace tindora::SvgPathParser {

// The figure's points from a resource file; nothing, with a line on standard
// error, when the file cannot be read or holds no points.
std::vector<platform::Point> parse(const std::string& resourcePath);
// The same from the file's text.
std::vector<platform::Point> parseText(const std::string& text);
// A red line through the points, 5 px wide, at alpha 100 of 255; nothing for
// fewer than two points.
std::shared_ptr<platform::Line> createSpline(const std::vector<platform::Point>& points);

}  // namespace tindora::SvgPathParser
