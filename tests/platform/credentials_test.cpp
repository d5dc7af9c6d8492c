// The key that seals the player's credentials.
#include "platform/credentials.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/scratchdir.h"

namespace fs = std::filesystem;

namespace {

// Points the configuration folder at `dir` for the test's lifetime.
class ConfigHome {
  public:
    explicit ConfigHome(const fs::path& dir) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~ConfigHome() {
        if (saved_) {
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

  private:
    std::optional<std::string> saved_;
};

fs::perms modeOf(const std::string& path) { return fs::status(path).permissions() & fs::perms::all; }

// A key file that others may read is closed to its owner before it serves, and
// still opens what it sealed.
TEST(Credentials, AKeyFileOpenToOthersIsTightenedTo0600) {
    testsupport::ScratchDir scratch{"credentials"};
    std::string sealed, madeKey;
    {
        ConfigHome home(scratch.path() / "first");
        auto s = platform::credentials::seal("tokenSecret");
        ASSERT_TRUE(s);
        sealed = *s;
        madeKey = platform::credentials::keyPath();
        EXPECT_EQ(modeOf(madeKey), fs::perms::owner_read | fs::perms::owner_write);
    }
    // The same key, left readable by everyone in another configuration folder.
    ConfigHome home(scratch.path() / "second");
    const std::string key = platform::credentials::keyPath();
    fs::create_directories(fs::path(key).parent_path());
    fs::copy_file(madeKey, key);
    fs::permissions(
        key, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::credentials::open(sealed), "tokenSecret");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(modeOf(key), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(err.find(key), std::string::npos) << err;
}

}  // namespace
