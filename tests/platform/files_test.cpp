// Whole-file reading and writing in the resource and documents directories.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace platform;
namespace fs = std::filesystem;

// Points the process-wide resource and documents directories at a scratch folder, checks how paths
// are joined, then writes, reads back and replaces a file there before trying the failure cases.
TEST(Files, WholeFilesInBothDirectories) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tindora-files-" + std::to_string(::getpid()));
    const std::string savedResources = resourceDirectory(), savedDocuments = documentsDirectory();
    setResourceDirectory((dir / "res").string());
    setDocumentsDirectory((dir / "docs/nested").string());  // made when missing
    EXPECT_TRUE(fs::is_directory(dir / "docs/nested"));
    EXPECT_EQ(documentsPath("a.json"), (dir / "docs/nested/a.json").string());
    EXPECT_EQ(resourcePath("zzResources/x.png"), (dir / "res/zzResources/x.png").string());

    // The explicit length keeps the bytes after the NUL: 5 + 1 + 1 + 4 = 11; without it the string
    // would end after 5.
    const std::string binary("line\n\0\xff end", 11);
    ASSERT_TRUE(writeFile(documentsPath("a.bin"), binary));
    EXPECT_EQ(readFile(documentsPath("a.bin")), binary);
    EXPECT_TRUE(fileExists(documentsPath("a.bin")));
    ASSERT_TRUE(writeFile(documentsPath("a.bin"), "short"));  // replaced, not appended
    EXPECT_EQ(readFile(documentsPath("a.bin")), "short");

    EXPECT_FALSE(readFile(documentsPath("missing.txt")));
    EXPECT_FALSE(fileExists(documentsPath("missing.txt")));
    EXPECT_FALSE(fileExists(documentsDirectory()));  // a folder is not a file
    // Capturing must start before the failing write, whose message has to name the path.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFile((dir / "no-such-folder/x.txt").string(), "x"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-folder"), std::string::npos);

    setResourceDirectory(savedResources);
    setDocumentsDirectory(savedDocuments);
    fs::remove_all(dir);
}
