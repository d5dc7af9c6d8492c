/*
 * Answers questions about the device the program runs on: model, platform name, a lasting
 * identifier, a count of vibrations and whether a host accepts connections. Overrides and the
 * identifier share one process-wide state, which reset clears. The identifier comes from memory,
 * then from its file, and is made anew only when neither has a valid one.
 */
#include "platform/device.h"

#include <curl/curl.h>

#include <cctype>
#include <iostream>
#include <random>

#include "platform/files.h"
#include "platform/timer.h"

namespace platform::device {
namespace {
struct State {
    std::optional<std::string> model, platformName, id;
};
State& state() {
    static State s;
    return s;
}

constexpr const char* kIdFile = "deviceId";

bool isIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string newIdentifier() {
    std::random_device random;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) out += kDigits[random() % 16];
    return out;
}

int& vibrationCount() {
    static int count = 0;
    // The static initializer registers the hook once, at the first call. The count therefore
    // returns to 0 with the engine's reset hooks, not with reset() below.
    static const bool hooked = [] {
        clock::addEngineHooks({.reset = [] { vibrationCount() = 0; }});
        return true;
    }();
    (void)hooked;
    return count;
}
}  // namespace

void vibrate() { ++vibrationCount(); }

int vibrations() { return vibrationCount(); }

std::string model() { return state().model.value_or("Desktop"); }
std::string platformName() { return state().platformName.value_or("Linux"); }
std::string environment() { return "device"; }

std::string id() {
    State& s = state();
    if (s.id) return *s.id;
    const std::string path = documentsPath(kIdFile);
    if (auto text = readFile(path)) {
        // Only the first line counts, whether it ends in LF, CRLF or nothing.
        std::string stored = text->substr(0, text->find_first_of("\r\n"));
        if (isIdentifier(stored)) return *(s.id = stored);
        std::cerr << "Device identifier in " << path << " is not 32 hexadecimal digits: a new one is made\n";
    }
    s.id = newIdentifier();
    // Unwritable: the identifier still holds for this run (the line says why not longer).
    writeFile(path, *s.id + "\n");
    return *s.id;
}

void overrideModel(std::optional<std::string> model) { state().model = std::move(model); }
void overridePlatformName(std::optional<std::string> name) { state().platformName = std::move(name); }
// Forgets the identifier in memory only; the next id() reads the same one back from the file.
void reset() { state() = State{}; }

void hideStatusBar() {}

bool canConnect(const std::string& host, int port, int timeoutMs) {
    // A time-out of 0 is refused because curl takes it as no limit.
    if (host.empty() || port <= 0 || port > 65535 || timeoutMs <= 0) return false;
    // curl's connect-only mode bounds the name lookup by the same time-out, which a
    // plain getaddrinfo would not.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    const bool literal6 = host.find(':') != std::string::npos && host.front() != '[';
    const std::string url =
        "http://" + (literal6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Perform stops once connected; no HTTP request is sent.
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // the host itself, not a proxy of the environment
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    const bool ok = curl_easy_perform(easy) == CURLE_OK;
    curl_easy_cleanup(easy);
    return ok;
}

}  // namespace platform::device
