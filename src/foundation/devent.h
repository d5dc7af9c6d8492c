// An event is a record: a `type` and named fields. One Event type serves every bus.
// A field holds nil, a bool, a number, a text, JSON (lists and records), a callback
// or a handle to a game object; a field that was never set reads as nil.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "foundation/json.h"

namespace tindora {

class Event;
using Callback = std::function<void()>;

class Event {
  public:
    using Value = std::variant<std::monostate, bool, double, std::string, Json, Callback, std::any>;

    Event() = default;
    explicit Event(std::string type) : type(std::move(type)) {}

    std::string type;  // empty for a channel-only event

    // Builder style: Event(events::moneyUpdate).set("amount", 5)
    Event& set(const std::string& name, Value value) {
        fields_[name] = std::move(value);
        return *this;
    }
    Event& set(const std::string& name, int value) { return set(name, Value(static_cast<double>(value))); }
    Event& set(const std::string& name, long long value) {
        return set(name, Value(static_cast<double>(value)));
    }
    Event& set(const std::string& name, bool value) { return set(name, Value(value)); }
    Event& set(const std::string& name, const char* value) { return set(name, Value(std::string(value))); }
    Event& set(const std::string& name, Callback value) { return set(name, Value(std::move(value))); }
    template <typename T>
    Event& setObject(const std::string& name, T handle) {
        return set(name, Value(std::any(std::move(handle))));
    }

    bool has(const std::string& name) const {
        auto it = fields_.find(name);
        return it != fields_.end() && !std::holds_alternative<std::monostate>(it->second);
    }
    void erase(const std::string& name) { fields_.erase(name); }
    const Value& get(const std::string& name) const {
        static const Value nil;
        auto it = fields_.find(name);
        return it == fields_.end() ? nil : it->second;
    }

    // Typed reads; a missing field or one of another kind reads as the fallback.
    // Numbers and texts stored as JSON read through too.
    double num(const std::string& name, double fallback = 0) const {
        const Value& v = get(name);
        if (auto d = std::get_if<double>(&v)) return *d;
        if (auto j = std::get_if<Json>(&v); j && j->is_number()) return j->get<double>();
        return fallback;
    }
    std::string str(const std::string& name, const std::string& fallback = {}) const {
        const Value& v = get(name);
        if (auto s = std::get_if<std::string>(&v)) return *s;
        if (auto j = std::get_if<Json>(&v); j && j->is_string()) return j->get<std::string>();
        return fallback;
    }
    bool flag(const std::string& name, bool fallback = false) const {
        const Value& v = get(name);
        if (auto b = std::get_if<bool>(&v)) return *b;
        if (auto j = std::get_if<Json>(&v); j && j->is_boolean()) return j->get<bool>();
        return fallback;
    }
    // The field as JSON: bools, numbers and texts convert; callbacks and handles read as null.
    Json json(const std::string& name) const {
        const Value& v = get(name);
        if (auto j = std::get_if<Json>(&v)) return *j;
        if (auto d = std::get_if<double>(&v)) return *d;
        if (auto s = std::get_if<std::string>(&v)) return *s;
        if (auto b = std::get_if<bool>(&v)) return *b;
        return nullptr;
    }
    Callback callback(const std::string& name) const {
        if (auto c = std::get_if<Callback>(&get(name))) return *c;
        return nullptr;
    }
    // A handle to a game object (shared_ptr, raw observer, std::function of another shape...).
    template <typename T>
    const T* object(const std::string& name) const {
        if (auto a = std::get_if<std::any>(&get(name))) return std::any_cast<T>(a);
        return nullptr;
    }

    const std::map<std::string, Value>& fields() const { return fields_; }

  private:
    std::map<std::string, Value> fields_;
};

}  // namespace tindora
