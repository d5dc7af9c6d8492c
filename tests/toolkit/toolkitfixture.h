// The toolkit's widgets over the real resources: a fresh clock, display tree and
// module state per test, with the game's layers laid out.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/touch.h"

namespace tindora {

class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        platform::clock::reset();
        platform::display::reset();
        platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
        Global::load();
    }
    void TearDown() override {
        Modules::resetAll();
        platform::display::reset();
        platform::clock::reset();
    }
    static std::filesystem::path screenshotDir() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }
};

}  // namespace tindora
