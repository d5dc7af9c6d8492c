/*
 * Turns the point list of an SVG file into coordinates and those into a drawable line. parse reads
 * the file and leaves the text to parseText, while createSpline takes any finished list. Input
 * without usable points ends in an empty list, and too short a list in a null line, so callers
 * have to check for both.
 */
#include "minigames/tracer/imsvgpathparser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "platform/files.h"

namespace tindora::SvgPathParser {
namespace {
// A coordinate run: letters, digits, points or backslashes.
bool runChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '\\'; }

double number(const std::string& run) { return std::strtod(run.c_str(), nullptr); }
}  // namespace

// Only the first points attribute is read, up to its closing quote or, lacking one, the end of the
// text.
std::vector<platform::Point> parseText(const std::string& text) {
    std::vector<platform::Point> points;
    const std::string key = "points=\"";
    const auto from = text.find(key);
    if (from == std::string::npos) return points;
    const auto begin = from + key.size();
    const auto end = text.find('"', begin);
    const std::string list = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);

    std::size_t i = 0;
    auto run = [&](std::size_t at) {
        std::size_t j = at;
        while (j < list.size() && runChar(list[j])) ++j;
        return j;
    };
    while (i < list.size()) {
        if (!runChar(list[i])) {
            ++i;
            continue;
        }
        const std::size_t xEnd = run(i);
        // A pair needs its comma directly between two runs. "1,2,3,4" gives (1, 2) and (3, 4),
        // whereas "1, 2" gives nothing, as each run is passed over alone.
        if (xEnd < list.size() && list[xEnd] == ',' && xEnd + 1 < list.size() && runChar(list[xEnd + 1])) {
            const std::size_t yEnd = run(xEnd + 1);
            points.push_back(
                {number(list.substr(i, xEnd - i)), number(list.substr(xEnd + 1, yEnd - xEnd - 1))});
            i = yEnd;
        } else {
            i = xEnd;
        }
    }
    // Shifts the figure so that its smallest x and y become 0: (12, 30) and (20, 25) turn into (0,
    // 5) and (8, 0).
    double minX = 10000, minY = 10000;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    for (auto& p : points) {
        p.x -= minX;
        p.y -= minY;
    }
    return points;
}

std::vector<platform::Point> parse(const std::string& resourcePath) {
    const auto text = platform::readFile(platform::resourcePath(resourcePath));
    if (!text) {
        std::cerr << "SvgPathParser: " << resourcePath << " cannot be read" << std::endl;
        return {};
    }
    auto points = parseText(*text);
    if (points.empty()) std::cerr << "SvgPathParser: " << resourcePath << " holds no points" << std::endl;
    return points;
}

std::shared_ptr<platform::Line> createSpline(const std::vector<platform::Point>& points) {
    // The line is created from its first segment, so it takes two points to begin with; the rest
    // are appended in order.
    if (points.size() < 2) return nullptr;
    auto line = platform::display::newLine(points[0].x, points[0].y, points[1].x, points[1].y);
    for (std::size_t i = 2; i < points.size(); ++i) line->append(points[i].x, points[i].y);
    line->setColor(255, 0, 0, 100);
    line->strokeWidth = 5;
    return line;
}

}  // namespace tindora::SvgPathParser
