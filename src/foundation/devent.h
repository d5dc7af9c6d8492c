// An event is a record: a `type` and named fields. One Event type serves every bus.
// A field holds nil, a bool, a number, a text, JSON (lists and records), a callback
// or a handle to a game object; a field that was never set reads as nil.
#pragma once
#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "foundation/json.h"

namespace tindora {

class Event;
using Callback = std::function<void()>;

class Event {
  public:
    // A JSON field. It is held by a pointer, so that this header, which every bus
    // user includes, needs only the JSON type's name; a field is never changed in
    // place, so copies of an event may share it.
    class JsonField {
      public:
        explicit JsonField(Json value);
        const Json& get() const { return *value_; }

      private:
        std::shared_ptr<const Json> value_;
    };
    using Value = std::variant<std::monostate, bool, double, std::string, JsonField, Callback, std::any>;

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
    // JSON: a value of the JSON type itself (a text or a number meant as JSON is built as one).
    template <typename J>
    requires std::same_as<std::remove_cvref_t<J>, Json> Event& set(const std::string& name, J&& value) {
        return set(name, Value(JsonField(std::forward<J>(value))));
    }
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
    // The JSON a field holds; null when it holds none.
    const Json* getJson(const std::string& name) const {
        auto j = std::get_if<JsonField>(&get(name));
        return j ? &j->get() : nullptr;
    }

    // Typed reads; a missing field or one of another kind reads as the fallback.
    // Numbers and texts stored as JSON read through too.
    double num(const std::string& name, double fallback = 0) const;
    std::string str(const std::string& name, const std::string& fallback = {}) const;
    bool flag(const std::string& name, bool fallback = false) const;
    // The field as JSON: bools, numbers and texts convert; callbacks and handles read as null.
    Json json(const std::string& name) const;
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
