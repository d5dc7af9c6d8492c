// The base of the data-kit checks: the shipped resource directory, a reader that
// fails the test on a missing or broken file, and the list of problems found, so that
// one run names every broken record instead of the first.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/files.h"

namespace tindora {

class DataCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    }
    Json file(const std::string& name) {
        auto j = loadInfo(name);
        EXPECT_TRUE(j.has_value()) << name << ": missing or not JSON";
        return j.value_or(Json());
    }
    std::vector<std::string> problems;
    std::string report() const {
        std::ostringstream out;
        for (const auto& p : problems) out << "\n  " << p;
        return out.str();
    }
};

}  // namespace tindora
