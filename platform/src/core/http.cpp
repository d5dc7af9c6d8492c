// HTTP over libcurl's multi interface: every request is an easy handle in one multi
// handle, which the frame loop drives once a frame without blocking. No threads of
// our own (curl's resolver may use one of its own; nothing of ours runs on it).
#include "platform/http.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/timer.h"

namespace platform::http {
namespace {

// Owned by State::running under its easy handle. It lives on the heap because curl holds its bare
// address for onBody, and that address must not move while the map changes. A null file means the
// body gathers in received.
struct Request {
    RequestId id = 0;
    CURL* easy = nullptr;
    Listener listener;
    std::string received;
    // Downloads only.
    std::FILE* file = nullptr;
    std::string path, tempPath;
    std::size_t maxBytes = 0, written = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

// A request that never reached curl. It still gets an id and waits for poll, so its listener is
// not called from inside the very call that was refused, and cancel can still withdraw it.
struct Refused {
    RequestId id;
    Listener listener;
    std::string why;
};

struct State {
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::map<CURL*, std::unique_ptr<Request>> running;
    std::vector<Refused> refused;  // answered at the next frame
};

State& state() {
    static State s;
    return s;
}

// The multi handle doubles as the started flag. It is never cleared, not even by reset, so the
// frame hooks are added once only.
void ensureStarted() {
    State& s = state();
    if (s.multi) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s.multi = curl_multi_init();
    clock::addEngineHooks({.step = [](double) { poll(); }, .reset = [] { reset(); }});
}

// Curl reads a return other than n as a failed write and ends the transfer; the flags keep the
// reason for later. With maxBytes 100 and 90 written, a piece of 10 bytes is taken, while one of
// 11 sets tooLarge and none of it reaches the file.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& r = *static_cast<Request*>(user);
    const std::size_t n = size * count;
    if (!r.file) {
        r.received.append(data, n);
        return n;
    }
    if (r.written + n > r.maxBytes) {
        r.tooLarge = true;
        return 0;  // ends the transfer
    }
    if (std::fwrite(data, 1, n, r.file) != n) {
        r.writeFailed = true;
        return 0;
    }
    r.written += n;
    return n;
}

// The parts of an address, through curl's own parser (the one that will fetch it).
struct Parts {
    std::string scheme, host;
};
// Empty unless curl accepts the address and finds both a scheme and a host. No default scheme is
// asked for, so a bare "host/path" is turned down. The two strings are curl's own allocations,
// copied into Parts before they are freed; curl_free takes null, which covers one that was never
// filled.
std::optional<Parts> parse(const std::string& url) {
    CURLU* u = curl_url();
    std::optional<Parts> out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            out = Parts{scheme, host};
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return out;
}

RequestId refuse(Listener listener, std::string why) {
    // Needed even though nothing is sent: without the step hook no frame would call poll to
    // deliver the refusal.
    ensureStarted();
    State& s = state();
    RequestId id = s.nextId++;
    s.refused.push_back({id, std::move(listener), std::move(why)});
    return id;
}

// The common options are set first and configure then adds those of the method. Configure runs
// before this function returns, so the callers' lambdas may capture their arguments by reference.
RequestId start(const std::string& url, Listener listener, const std::function<void(CURL*)>& configure,
                std::unique_ptr<Request> r = std::make_unique<Request>()) {
    if (!acceptsAddress(url)) return refuse(std::move(listener), "only http and https addresses are fetched");
    ensureStarted();
    State& s = state();
    CURL* easy = curl_easy_init();
    r->id = s.nextId++;
    r->easy = easy;
    r->listener = std::move(listener);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have a list of their own, so a server cannot send a followed request on to another
    // kind of address, such as a file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Ten seconds for connecting only; the transfer itself has no time limit here.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // This machine is reached directly, never through a proxy of the environment.
    if (isLoopback(url)) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    configure(easy);
    // Read before r is moved from on the next line. The move hands over the pointer alone, so the
    // address given to curl as WRITEDATA stays right.
    const RequestId id = r->id;
    s.running.emplace(easy, std::move(r));
    curl_multi_add_handle(s.multi, easy);
    return id;
}

// Closes a download's file and puts it in place when the transfer succeeded.
void finishDownload(Request& r, Response& response) {
    if (!r.file) return;
    // Closing comes before any verdict, since fclose writes out the last buffered bytes and can
    // itself fail. Clearing the pointer then tells discard that there is nothing left to close or
    // remove.
    const bool closed = std::fclose(r.file) == 0;
    r.file = nullptr;
    // Curl counts a 404 as a completed transfer, so without this check the error page would be
    // saved as the file. Only downloads are judged so; get and post pass the status on to their
    // listener.
    if (!response.isError && (response.status < 200 || response.status >= 300)) {
        response.isError = true;
        response.errorText = "the server answered " + std::to_string(response.status);
    }
    if (!response.isError && (!closed || r.writeFailed)) {
        response.isError = true;
        response.errorText = "the file could not be written";
    }
    std::error_code ec;
    if (!response.isError) {
        // The temporary file sits in the same folder, so the rename swaps it in as one step. Until
        // then whatever was at path stays untouched.
        std::filesystem::rename(r.tempPath, r.path, ec);
        if (ec) {
            response.isError = true;
            response.errorText = "the file could not be put in place: " + ec.message();
        }
    }
    if (response.isError) std::filesystem::remove(r.tempPath, ec);
}

// Must run before discard: the status and the redirect address are read from the easy handle, and
// the redirect text belongs to that handle, so it is copied. The status stays 0 when no answer
// came at all.
Response responseOf(Request& r, CURLcode code) {
    Response out;
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        out.isError = true;
        out.errorText = r.tooLarge ? "the file is larger than " + std::to_string(r.maxBytes) + " bytes"
                                   : curl_easy_strerror(code);
    }
    // Curl fills this in when a redirect was answered but not followed, as with get and
    // followRedirects false.
    char* redirect = nullptr;
    if (curl_easy_getinfo(r.easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
        out.redirectUrl = redirect;
    out.response = std::move(r.received);
    finishDownload(r, out);
    return out;
}

// The handle leaves the multi before it is cleaned up, and the Request goes last because onBody
// writes into it. A file still open here means an unfinished download, so its temporary file is
// removed as well.
void discard(State& s, CURL* easy) {
    auto it = s.running.find(easy);
    if (it == s.running.end()) return;
    curl_multi_remove_handle(s.multi, easy);
    if (it->second->file) {
        std::fclose(it->second->file);
        std::error_code ec;
        std::filesystem::remove(it->second->tempPath, ec);
    }
    curl_easy_cleanup(easy);
    s.running.erase(it);
}

}  // namespace

RequestId post(const std::string& url, const std::string& body, Listener listener) {
    return start(url, std::move(listener), [&](CURL* easy) {
        // The size goes first because COPYPOSTFIELDS copies that many bytes on the spot; otherwise
        // curl would measure the text and stop at a zero byte. The copy is needed since body may
        // be gone before the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    });
}

RequestId get(const std::string& url, Listener listener, bool followRedirects) {
    return start(url, std::move(listener), [&](CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    });
}

RequestId download(const std::string& url, const std::string& path, Listener listener, std::size_t maxBytes) {
    // Checked before the file is opened, so that a refused address leaves no empty temporary file
    // behind.
    if (!acceptsAddress(url)) return refuse(std::move(listener), "only http and https addresses are fetched");
    auto r = std::make_unique<Request>();
    r->path = path;
    r->tempPath = path + ".download";
    r->maxBytes = maxBytes;
    r->file = std::fopen(r->tempPath.c_str(), "wb");
    if (!r->file) return refuse(std::move(listener), "the file " + path + " could not be made");
    return start(
        url, std::move(listener),
        [&](CURL* easy) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            // Ends the transfer early when the server announces a larger size; onBody counts the
            // bytes for answers that announce none.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        },
        std::move(r));
}

void cancel(RequestId id) {
    State& s = state();
    std::erase_if(s.refused, [id](const Refused& r) { return r.id == id; });
    for (auto& [easy, r] : s.running)
        if (r->id == id) {
            // This erases the element the loop stands on, so the loop must be left at once.
            discard(s, easy);
            return;
        }
}

// Refusals count too, as their listeners are still waiting for an answer.
int inFlight() {
    const State& s = state();
    return static_cast<int>(s.running.size() + s.refused.size());
}

bool acceptsAddress(const std::string& url) {
    auto p = parse(url);
    return p && (p->scheme == "http" || p->scheme == "https") && !p->host.empty();
}

bool isLoopback(const std::string& url) {
    auto p = parse(url);
    if (!p) return false;
    const std::string& h = p->host;
    return h == "localhost" || h == "[::1]" || h.rfind("127.", 0) == 0;
}

bool isSecureOrLoopback(const std::string& url) {
    auto p = parse(url);
    return p && (p->scheme == "https" || (p->scheme == "http" && isLoopback(url)));
}

// The default port is written out, so an https address without a port and the same one with :443
// give equal text. The result is empty when curl cannot split the address.
std::string originOf(const std::string& url) {
    CURLU* u = curl_url();
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            out = std::string(scheme) + "://" + host + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return out;
}

std::string withoutQuery(const std::string& url) {
    CURLU* u = curl_url();
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        curl_url_set(u, CURLUPART_QUERY, nullptr, 0);
        curl_url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
        curl_url_set(u, CURLUPART_USER, nullptr, 0);
        curl_url_set(u, CURLUPART_PASSWORD, nullptr, 0);
        char* text = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK) out = text;
        curl_free(text);
    } else {
        // With neither character found, the npos length keeps the whole text.
        out = url.substr(0, url.find_first_of("?#"));
    }
    curl_url_cleanup(u);
    return out;
}

// Runs in two halves: first every finished or refused request is moved into done and taken out of
// the state, then the listeners are called. A request already in done can no longer be found by
// cancel.
void poll() {
    State& s = state();
    if (!s.multi) return;
    struct Done {
        Listener listener;
        Response response;
    };
    std::vector<Done> done;
    for (auto& r : s.refused) {
        Response response;
        response.isError = true;
        response.errorText = r.why;
        done.push_back({std::move(r.listener), std::move(response)});
    }
    // Emptied before the listeners run, so a refusal caused by one of them is kept for the next
    // poll.
    s.refused.clear();
    if (!s.running.empty()) {
        int still = 0;
        curl_multi_perform(s.multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = s.running.find(msg->easy_handle);
            if (it == s.running.end()) continue;
            // The result is read before discard, as removing the handle from the multi makes msg
            // invalid.
            Response response = responseOf(*it->second, msg->data.result);
            done.push_back({std::move(it->second->listener), std::move(response)});
            discard(s, msg->easy_handle);
        }
    }
    // Listeners run last, so that one may start or cancel requests.
    for (auto& d : done)
        if (d.listener) d.listener(d.response);
}

// Sleeps until curl has something to do or ms have passed, and leaves the transfers themselves to
// poll. A waiting refusal can be answered right away, so it returns at once.
void waitForActivity(int ms) {
    State& s = state();
    if (!s.multi || s.running.empty() || !s.refused.empty()) return;
    curl_multi_poll(s.multi, nullptr, 0, ms, nullptr);
}

// Drops everything without calling a listener. The handles are copied out first because discard
// erases from the map being walked. The multi handle stays for the next request.
void reset() {
    State& s = state();
    s.refused.clear();
    std::vector<CURL*> handles;
    for (auto& [easy, r] : s.running) handles.push_back(easy);
    for (CURL* easy : handles) discard(s, easy);
}

}  // namespace platform::http
