// A temporary folder of a test's own files, with a name no other folder has. Its
// end removes it and puts back the resource directory of its start, so that a test
// may point the resources at it (useAsResources) or anywhere else meanwhile.
//
//   class PicturesTest : public ::testing::Test {
//   protected:
//       testsupport::ScratchDir scratch_{"pictures"};
//       const std::filesystem::path dir_ = scratch_.path();
//   };
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files.h"

namespace testsupport {

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& tag) : savedResources_(platform::resourceDirectory()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("tindora-" + tag + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        dir_ = pattern;
    }
    ~ScratchDir() {
        platform::setResourceDirectory(savedResources_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    void useAsResources() const { platform::setResourceDirectory(dir_.string()); }

  private:
    std::string savedResources_;
    std::filesystem::path dir_;
};

}  // namespace testsupport
