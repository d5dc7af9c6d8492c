// Small helpers the mini-games share.
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

namespace tindora::MiniGameUtils {

// A picture of the resources at its natural size, its centre at (x, y) of `parent`
// (of the stage when none is given).
std::shared_ptr<platform::Image> picture(const std::string& file, double x = 0, double y = 0,
                                         platform::Group* parent = nullptr);

// Asks the sound manager for a sound.
void playSound(const char* id);

}  // namespace tindora::MiniGameUtils
