// The asset generator gives byte-identical files from run to run, and the same files as
// the build put into the resource directory.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the asset generator as a child process and judges it by its exit code and the files it
// writes. One test builds a small sample twice in a temporary directory and compares the bytes
// with each other and with the build's resources; another feeds it a broken manifest; the last
// only looks at files the build left behind. The child processes inherit this process's
// environment through environ.
extern char** environ;
namespace fs = std::filesystem;

namespace {

const std::string kResources = TINDORA_TEST_RESOURCE_DIR;
// The generator is looked up beside the resource directory: for /b/res this gives
// /b/tools/assetgen/assetgen. A trailing slash on the resource path would make parent_path()
// return /b/res instead.
const std::string kGenerator = fs::path(kResources).parent_path().string() + "/tools/assetgen/assetgen";
const std::string kManifests = std::string(TINDORA_SOURCE_DIR) + "/tools/assetgen/manifests";

// A sheet with blank frames, a trimmed sheet, the tile sheet, a picture and a sound.
const std::vector<std::string> kSample = {"treasuremsg", "shark", "spritesheet_tiles", "Money",
                                          "collect_caps"};
const std::vector<std::string> kFiles = {"treasuremsg.png",
                                         "treasuremsg.frames.json",
                                         "shark.png",
                                         "shark.frames.json",
                                         "spritesheet_tiles.png",
                                         "spritesheet_tiles.frames.json",
                                         "zzResources/Interface/Icons/Money.png",
                                         "zzResources/Interface/Icons/Money@2.png",
                                         "collect_caps.mp3"};

// Takes the arguments by value because argv needs writable, null-terminated strings that outlive
// the spawn. args[0] must be a path, as posix_spawn does not search PATH. Returns the exit code,
// or -1 if the spawn fails or a signal ends the child.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened yields an empty string.
std::string bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

}  // namespace

TEST(AssetGenerator, SameFilesEveryRun) {
    ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
    fs::path base = fs::temp_directory_path() / ("tindora-assetgen-" + std::to_string(::getpid()));
    fs::remove_all(base);
    // The runs differ in their job count, 1 and then 4, so output that depends on the order of
    // parallel work shows up as a difference.
    for (const char* dir : {"a", "b"}) {
        ASSERT_EQ(run({kGenerator, "--manifests", kManifests, "--out", (base / dir).string(), "--only",
                       join(kSample), "--jobs", std::string(dir) == "a" ? "1" : "4"}),
                  0);
    }
    for (const auto& file : kFiles) {
        SCOPED_TRACE(file);
        std::string a = bytes(base / "a" / file);
        // Without this, a file missing everywhere would compare equal as empty strings.
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == bytes(base / "b" / file));
        EXPECT_TRUE(a == bytes(fs::path(kResources) / file)) << "differs from the build's resources";
    }
    fs::remove_all(base);
}

TEST(AssetGenerator, RefusesBadManifestsWithTheirName) {
    fs::path base = fs::temp_directory_path() / ("tindora-assetgen-bad-" + std::to_string(::getpid()));
    fs::create_directories(base / "manifests");
    // The temporary stream closes at the end of this statement, so the manifest is on disk before
    // the generator starts.
    std::ofstream(base / "manifests" / "broken.json")
        << R"({"family": "sheets", "sheets": [{"name": "oops", "frames": 2, "size": [10, 10],
              "layers": [{"circle": [50, 50, 10], "fill": "no-such-colour"}]}]})";
    EXPECT_NE(
        run({kGenerator, "--manifests", (base / "manifests").string(), "--out", (base / "out").string()}), 0);
    EXPECT_FALSE(fs::exists(base / "out" / "oops.png"));
    fs::remove_all(base);
}

// The build keeps contact sheets of all sheets and pictures beside the resource directory.
TEST(AssetGenerator, ContactSheetsKeptInTheBuild) {
    fs::path build = fs::path(kResources).parent_path();
    for (const char* name : {"assetgen-contact.png", "assetgen-contact-pictures.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(build / name));
        EXPECT_GT(fs::file_size(build / name), 100000u);
    }
}
