// Files of the game: the resource directory (read-only data shipped with the game)
// and the documents directory (the player's files).
#pragma once
#include <optional>
#include <string>

namespace platform {

const std::string& resourceDirectory();
const std::string& documentsDirectory();
void setResourceDirectory(const std::string& dir);
// Sets the documents directory and creates it when missing.
void setDocumentsDirectory(const std::string& dir);

// Full paths of a file of either directory.
std::string resourcePath(const std::string& name);
std::string documentsPath(const std::string& name);

bool fileExists(const std::string& path);
// Why a folder cannot take new files, or an existing file cannot be rewritten, in
// words for a line on standard error; nothing when it can (a file that does not
// exist yet is its folder's question; a missing folder is answered by the nearest
// folder above it that refuses it). They ask the system and change nothing; they
// see what the system refuses to anyone, such as a read-only disk.
std::optional<std::string> whyFolderUnwritable(const std::string& dir);
std::optional<std::string> whyFileUnwritable(const std::string& path);
std::optional<std::string> readFile(const std::string& path);
// Writes the whole file; false (with a line on standard error) when it cannot.
bool writeFile(const std::string& path, const std::string& contents);

}  // namespace platform

namespace platform {
// Replaces the whole file so that a crash never leaves it half written: the text
// goes to a temporary file beside it, is flushed to the disk, and is renamed over
// the old file. False (with a line on standard error; the old file kept) when it cannot.
bool writeFileAtomically(const std::string& path, const std::string& contents);
// Renames a file; false when it cannot.
bool renameFile(const std::string& from, const std::string& to);
// Deletes a file; false when it cannot (a missing file included).
bool removeFile(const std::string& path);
}  // namespace platform
