// A fresh documents directory and configuration folder per test, the real
// resources, and every module forgotten before and after.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/devent.h"
#include "foundation/dmodules.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/wallclock.h"

namespace tindora {

// A JSON field of an event (a bare Json would match several field kinds).
inline Event::Value jsonField(const Json& j) { return Event::JsonField(j); }

class DatabaseFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        platform::clock::reset();
        platform::wallclock::set(std::nullopt);
        char pattern[] = "/tmp/tindora-data-XXXXXX";
        root_ = mkdtemp(pattern);
        documents_ = root_ + "/documents";
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
        platform::setDocumentsDirectory(documents_);
    }
    void TearDown() override {
        Modules::resetAll();
        platform::clock::reset();
        platform::wallclock::set(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Closes every module and opens them again, as a new process would.
    void restart() { Modules::resetAll(); }

    std::string root_, documents_;
};

}  // namespace tindora
