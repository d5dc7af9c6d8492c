// Build settings and debug flags of the game.
#pragma once
#include <string>

std::string getVersion();
