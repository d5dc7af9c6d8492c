/*
 * Seals short secrets into printable text with AES-256-GCM and opens them again, using a 32-byte
 * key kept in a file under the user's configuration folder. Sealing asks for the key with leave to
 * create it, encrypts under a new random nonce and writes nonce, ciphertext and tag as base64
 * behind a fixed prefix. Opening undoes these steps in reverse and never creates a key. Both go
 * through one cache of keys by path, so the file is read once per folder as long as reading
 * succeeds. Failures come back as an empty optional.
 */
#include "platform/credentials.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace platform::credentials {
namespace {

constexpr const char* kPrefix = "sealed1:";
constexpr std::size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;
using Key = std::array<unsigned char, kKeySize>;

// A variable that is set but empty counts as unset; otherwise the key would land in a folder
// directly under the root. The last resort is relative, so it depends on the working directory.
std::string configDirectory() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/tindora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tindora";
    return ".tindora-config";
}

// Read may deliver fewer bytes than asked, hence the loop. End of file (0) before size bytes is a
// failure, which is how a key file shorter than 32 bytes gets refused.
bool readAll(int fd, unsigned char* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Key> readKey(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // A key that others may read unseals every stored secret: close it to its owner
    // before using it, or refuse it.
    struct stat st {};
    // The mask picks the group and other bits: mode 0644 gives 044 and is tightened to 0600, while
    // 0600 gives 0 and passes silently.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
        if (::fchmod(fd, 0600) != 0) {
            std::cerr << "credentials: the key file " << path
                      << " is open to other users and cannot be closed to them: " << std::strerror(errno)
                      << "\n";
            ::close(fd);
            return std::nullopt;
        }
        std::cerr << "credentials: the key file " << path
                  << " was open to other users; now only its owner reads it\n";
    }
    Key key{};
    const bool ok = readAll(fd, key.data(), key.size());
    ::close(fd);
    if (!ok) {
        std::cerr << "credentials: the key file " << path << " is damaged\n";
        return std::nullopt;
    }
    return key;
}

std::optional<Key> createKey(const std::string& path) {
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, the open below fails
    // and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    ::chmod(std::filesystem::path(path).parent_path().c_str(), 0700);
    Key key{};
    // The random bytes are drawn before the file exists, so a failure here leaves no empty key
    // file behind.
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        std::cerr << "credentials: no random bytes for a new key\n";
        return std::nullopt;
    }
    // O_EXCL: when another process made the key first, use theirs.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return readKey(path);
        std::cerr << "credentials: cannot create the key file " << path << ": " << std::strerror(errno)
                  << "\n";
        return std::nullopt;
    }
    // The key is synced to disk before anyone gets it; a secret sealed with a key that a power cut
    // then lost could never be opened again.
    const bool ok = writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file must go: readKey would refuse it, and O_EXCL would keep any later call
    // from writing a whole one.
    if (!ok) {
        std::cerr << "credentials: cannot write the key file " << path << "\n";
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return key;
}

// The key of the current configuration folder, kept per path so that a test
// that moves XDG_CONFIG_HOME gets the key of the new folder.
std::optional<Key> key(bool create) {
    static std::map<std::string, Key> keys;
    const std::string path = keyPath();
    if (auto it = keys.find(path); it != keys.end()) return it->second;
    std::optional<Key> k = readKey(path);
    // Only a caller that seals passes create. For opening, a new key would be useless, since it
    // cannot open what an earlier key sealed. A failure is not cached, so the next call tries the
    // file again.
    if (!k && create) k = createKey(path);
    if (k) keys[path] = *k;
    return k;
}

const char* kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<unsigned char>& in) {
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around on empty input. The one or two
    // bytes left over are padded below: the single byte 77 gives 19 and 16, so "TQ==".
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = in[i] << 16;
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Strict decoder: no line breaks, no missing padding. "TWE=" gives the digits 19, 22, 4 and one
// pad, so two bytes come out, 77 and 97. Empty input gives an empty vector.
std::optional<std::vector<unsigned char>> unbase64(const std::string& in) {
    if (in.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < in.size(); i += 4) {
        unsigned v = 0;
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = in[i + static_cast<std::size_t>(j)];
            unsigned d = 0;
            if (c == '=') {
                // Padding may stand only in the third or fourth place of the last group of four.
                if (i + 4 != in.size() || j < 2) return std::nullopt;
                ++pad;
            } else {
                const char* p = std::strchr(kB64, c);
                // strchr also finds the terminating zero of the alphabet, so a zero byte in the
                // input has to be refused on its own. A digit after padding is refused too.
                if (!p || !c || pad) return std::nullopt;
                d = static_cast<unsigned>(p - kB64);
            }
            v = (v << 6) | d;
        }
        out.push_back(static_cast<unsigned char>((v >> 16) & 255));
        if (pad < 2) out.push_back(static_cast<unsigned char>((v >> 8) & 255));
        if (pad < 1) out.push_back(static_cast<unsigned char>(v & 255));
    }
    return out;
}

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::string keyPath() { return configDirectory() + "/credentials.key"; }

// Looks at the prefix only; text that passes can still fail to open.
bool isSealed(const std::string& text) { return text.rfind(kPrefix, 0) == 0; }

std::optional<std::string> seal(const std::string& secret) {
    auto k = key(true);
    if (!k) {
        std::cerr << "credentials: no key; the credential is not stored\n";
        return std::nullopt;
    }
    // Layout: 12 bytes of nonce, the ciphertext, 16 bytes of tag. GCM keeps the length of the
    // text, so a 3-byte secret takes 31 bytes, or 44 base64 characters after the prefix. Function
    // open relies on the same layout.
    std::vector<unsigned char> out(kNonceSize + secret.size() + kTagSize);
    // A new nonce for each call: GCM loses its protection when a nonce repeats under one key. It
    // also makes the same secret seal to a different text each time.
    if (RAND_bytes(out.data(), static_cast<int>(kNonceSize)) != 1) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    const auto* plain = reinterpret_cast<const unsigned char*>(secret.data());
    unsigned char* cipher = out.data() + kNonceSize;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k->data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipher, &len, plain, static_cast<int>(secret.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            out.data() + kNonceSize + secret.size()) != 1) {
        std::cerr << "credentials: sealing failed\n";
        return std::nullopt;
    }
    return std::string(kPrefix) + base64(out);
}

std::optional<std::string> open(const std::string& sealed) {
    if (!isSealed(sealed)) return std::nullopt;
    auto bytes = unbase64(sealed.substr(std::strlen(kPrefix)));
    // At least 28 bytes, which is an empty secret; with fewer, the subtraction below would wrap to
    // a huge size.
    if (!bytes || bytes->size() < kNonceSize + kTagSize) return std::nullopt;
    auto k = key(false);
    if (!k) return std::nullopt;
    const std::size_t size = bytes->size() - kNonceSize - kTagSize;
    std::string plain(size, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    std::array<unsigned char, kTagSize> tag{};
    std::memcpy(tag.data(), bytes->data() + kNonceSize + size, kTagSize);
    // DecryptUpdate already fills plain before anything is verified. Only DecryptFinal compares
    // the tag, which must be set before it, so plain may leave this function only when the whole
    // chain succeeds. A wrong key or a changed byte ends here.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k->data(), bytes->data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len, bytes->data() + kNonceSize, static_cast<int>(size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + len, &len) != 1) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace platform::credentials
