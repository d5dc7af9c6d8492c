#include "foundation/ufiles.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/files.h"

namespace tindora {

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

std::optional<double> dataNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    try {
        std::size_t used = 0;
        const double d = std::stod(text, &used);
        if (used == text.size()) return d;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::string idText(const Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
    if (id.is_number_unsigned()) return std::to_string(id.get<std::uint64_t>());
    if (id.is_number_float()) {
        // Only a whole number inside the range of long long has a text without a fraction.
        const double d = id.get<double>();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18)
            return std::to_string(static_cast<long long>(d));
    }
    return id.dump();
}

}  // namespace tindora
