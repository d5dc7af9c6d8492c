/*
 * Keeps two process-wide directories, one for resources and one for documents, and reads, writes
 * and probes files by path. A name is first joined to its directory, and the joined path is what
 * the read, write and check functions take. Each directory is a static filled on first use and
 * overwritten by its setter, so paths built before a change still point at the old place. File
 * trouble comes back as an empty optional, false or a reason in words.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Checking the first character makes a variable that is set but empty count as unset. With neither
// variable usable the folder is relative to the working directory.
std::string defaultDocuments() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tindora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tindora";
    return "tindora-documents";
}

std::string& resourceDir() {
    static std::string dir = TINDORA_DEFAULT_RESOURCE_DIR;
    return dir;
}

std::string& documentsDir() {
    static std::string dir = defaultDocuments();
    return dir;
}

// "/a" and "/a/" joined with "b" both give "/a/b". An empty directory leaves the name relative to
// the working directory.
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

const std::string& resourceDirectory() { return resourceDir(); }
const std::string& documentsDirectory() {
    std::error_code ec;
    // The error is dropped and the path returned regardless; whyFolderUnwritable can name the
    // reason.
    fs::create_directories(documentsDir(), ec);
    return documentsDir();
}
void setResourceDirectory(const std::string& dir) { resourceDir() = dir; }
void setDocumentsDirectory(const std::string& dir) {
    documentsDir() = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
}

std::string resourcePath(const std::string& name) { return join(resourceDirectory(), name); }
std::string documentsPath(const std::string& name) { return join(documentsDirectory(), name); }

std::optional<std::string> whyFolderUnwritable(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        // Kept at once, because the stat and access calls below overwrite errno.
        int why = errno;
        // A folder still missing could not be made: say what refused it, the nearest
        // folder above it that exists, rather than that it is missing.
        if (why == ENOENT) {
            // For /a/b/c where only /a exists, the walk fails on /a/b and stops at /a, leaving st
            // describing /a for the test that follows.
            fs::path above = fs::path(dir).lexically_normal().parent_path();
            while (!above.empty() && ::stat(above.c_str(), &st) != 0) above = above.parent_path();
            if (!above.empty() && S_ISDIR(st.st_mode) && ::access(above.c_str(), W_OK | X_OK) != 0)
                why = errno;
        }
        return std::string("it cannot be made (") + std::strerror(why) + ")";
    }
    if (!S_ISDIR(st.st_mode)) return std::string("it is not a folder");
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return std::string("no file can be made in it (") + std::strerror(errno) + ")";
    return std::nullopt;
}

std::optional<std::string> whyFileUnwritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A file not there yet is no obstacle in itself; its folder is whyFolderUnwritable's
        // matter.
        if (errno == ENOENT) return std::nullopt;
        return std::string(std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) return std::string("it is not a file");
    if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> readFile(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    // Read at its size in one go, without a stream's copies (every table is read at
    // each launch); whatever the size did not tell is read on to the end.
    std::string out;
    struct stat st {};
    if (::fstat(::fileno(in), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        out.resize(static_cast<std::size_t>(st.st_size));
        // Cut to the bytes really read, in case the file shrank after fstat.
        out.resize(std::fread(out.data(), 1, out.size(), in));
    }
    char more[4096];
    for (std::size_t n; (n = std::fread(more, 1, sizeof more, in)) > 0;) out.append(more, n);
    std::fclose(in);
    return out;
}

bool writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // Pushes the buffered bytes out before the state is tested; a full disk would otherwise show
    // only in the destructor, which reports nothing.
    out.flush();
    if (!out) {
        std::cerr << "Could not write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace platform
