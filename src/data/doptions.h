// The player's four on/off options, kept as the game values "OPTION_" + name.
#pragma once
#include <string>
#include <vector>

#include "foundation/json.h"

namespace tindora {

namespace Options {
// Hands the sound manager its reader of the options; idempotent. Every operation
// below calls it first, so that the sound manager follows whatever was stored.
void load();

// "Sound", "Music", "Autologin", "Autosync", in menu order.
const std::vector<std::string>& getOptionsMenuItems();
// The stored value, or the default when none: on, or off in a DEBUG build.
bool getOption(const std::string& name);
// Stores the value (1 or 0), then fires "optionChanged" {name, value}.
void setOption(const std::string& name, bool value);

// How a stored value reads: never stored reads as the default (1, or 0 with `debug`);
// anything but 0 is on.
bool readsOn(const Json& stored, bool debug);
}  // namespace Options

}  // namespace tindora
