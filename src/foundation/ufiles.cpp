#include "foundation/ufiles.h"

#include <iostream>

#include "platform/files.h"

std::optional<Json> loadInfo(const std::string& file) {
    auto text = platform::readFile(platform::resourcePath(file));
    if (!text) {
        std::cerr << "loadInfo: cannot read " << file << "\n";
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        std::cerr << "loadInfo: " << file << " is not valid JSON: " << e.what() << "\n";
        return std::nullopt;
    }
}
