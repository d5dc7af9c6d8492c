// The game's name for a JSON value. Headers that only name the type include this
// one; the code that reads or builds values includes <nlohmann/json.hpp> as well.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <type_traits>

namespace tindora {

using Json = nlohmann::json;

// A JSON value held by a class whose header should not compile the whole JSON
// header: copies are deep, a default one is null. Reading or changing the value
// (`get()`) needs <nlohmann/json.hpp> where it is done; holding, copying,
// destroying it and asking whether it is null do not.
class JsonValue {
  public:
    JsonValue();
    JsonValue(const Json& value);  // NOLINT(google-explicit-constructor): stands for the value
    JsonValue(Json&& value);       // NOLINT(google-explicit-constructor)
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    const Json& get() const { return *value_; }
    Json& get() { return *value_; }
    operator const Json&() const { return *value_; }  // NOLINT(google-explicit-constructor)
    bool is_null() const;  // NOLINT(readability-identifier-naming): the value's own name

    // Compares the value as Json does; the comparison needs <nlohmann/json.hpp>.
    template <class T>
    requires(!std::is_same_v<T, JsonValue>) friend bool operator==(const JsonValue& held, const T& other) {
        return held.get() == other;
    }

  private:
    std::unique_ptr<Json> value_;  // never empty, also after a move
};

}  // namespace tindora
