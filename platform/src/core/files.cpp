#include "platform/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string defaultDocuments() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tindora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tindora";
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

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

const std::string& resourceDirectory() { return resourceDir(); }
const std::string& documentsDirectory() {
    std::error_code ec;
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

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    out.flush();
    if (!out) {
        std::cerr << "Could not write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace platform
