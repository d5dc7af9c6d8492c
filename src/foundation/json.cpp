/*
 * Defines the members of JsonValue where the full JSON type is known, which the unique_ptr needs
 * to create, copy and delete its value.
 */
#include "foundation/json.h"

#include <nlohmann/json.hpp>

namespace tindora {

JsonValue::JsonValue() : value_(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonValue::JsonValue(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonValue::JsonValue(const JsonValue& other) : value_(std::make_unique<Json>(*other.value_)) {}
// A moved-from value is left null rather than empty, so that reading it stays safe.
JsonValue::JsonValue(JsonValue&& other) noexcept : value_(std::make_unique<Json>(std::move(*other.value_))) {}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) *value_ = *other.value_;
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    // Moves the value, not the pointer: `other` keeps its own allocation and reads as null
    // afterwards, so `value_` is never empty.
    if (this != &other) *value_ = std::move(*other.value_);
    return *this;
}

JsonValue::~JsonValue() = default;

bool JsonValue::is_null() const { return value_->is_null(); }

}  // namespace tindora
