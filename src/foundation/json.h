// The game's name for a JSON value. Headers that only name the type include this
// one; the code that reads or builds values includes <nlohmann/json.hpp> as well.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace tindora {

using Json = nlohmann::json;

// A JSON value held by a class whose header should not compile the whole JSON
// header: copies are deep, a default one is null. Reading or changing the value
// (`get()`) needs <nlohmann/json.hpp> where it is done; holding, copying and
// destroying it does not.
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

  private:
    std::unique_ptr<Json> value_;  // never empty, also after a move
};

}  // namespace tindora
