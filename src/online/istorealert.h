// The modal alerts of the store and the offer wall: a title, a message and one
// button. Every one is also remembered, so the developer's tools and tests can read
// what the player was told.
#pragma once
#include <string>
#include <vector>

namespace tindora {

namespace StoreAlert {

struct Shown {
    std::string title, message, button;
};

void show(const std::string& title, const std::string& message, const std::string& button = "OK");
const std::vector<Shown>& shown();

}  // namespace StoreAlert

}  // namespace tindora
