/*
 * Reads an event's fields as a requested type, trying the natively stored kind first and then a
 * JSON value of the same kind. Nothing is converted between kinds, so the text "5" read through
 * num gives the fallback.
 */
#include "foundation/devent.h"

#include <nlohmann/json.hpp>

namespace tindora {

Event::JsonField::JsonField(Json value) : value_(std::make_shared<const Json>(std::move(value))) {}

double Event::num(const std::string& name, double fallback) const {
    const Value& v = get(name);
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto j = getJson(name); j && j->is_number()) return j->get<double>();
    return fallback;
}

std::string Event::str(const std::string& name, const std::string& fallback) const {
    const Value& v = get(name);
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto j = getJson(name); j && j->is_string()) return j->get<std::string>();
    return fallback;
}

bool Event::flag(const std::string& name, bool fallback) const {
    const Value& v = get(name);
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto j = getJson(name); j && j->is_boolean()) return j->get<bool>();
    return fallback;
}

// Numbers set as int are held as double, so 5 comes out as the JSON float 5.0. A reader that wants
// an integer must accept that form, as MapId::fromJson does.
Json Event::json(const std::string& name) const {
    const Value& v = get(name);
    if (auto j = getJson(name)) return *j;
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto b = std::get_if<bool>(&v)) return *b;
    return nullptr;
}

}  // namespace tindora
