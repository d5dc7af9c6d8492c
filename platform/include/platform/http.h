// HTTP for the game: a POST with a text body, a GET and a download into a file.
// Requests run side by side; their completions are delivered on the game thread,
// in the frame in which their replies arrived, never from inside the call that
// started them. Only http and https addresses are accepted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::http {

using RequestId = std::uint64_t;

struct Response {
    bool isError = false;   // no reply came: refused address, network failure, cut connection
    int status = 0;         // the HTTP status when a reply came
    std::string response;   // the reply's body (empty for a download)
    std::string errorText;  // what went wrong, when isError; never holds the query
    // For a request that does not follow redirects: the absolute address the reply
    // sends the client on to, when it is a redirect.
    std::string redirectUrl;
};
using Listener = std::function<void(const Response&)>;

constexpr std::size_t kDefaultDownloadLimit = 2 * 1024 * 1024;

RequestId post(const std::string& url, const std::string& body, Listener listener);
// `followRedirects` false: the reply to this address itself, with its redirectUrl.
RequestId get(const std::string& url, Listener listener, bool followRedirects = true);
// Writes the body into `path` when the reply is a success (2xx) no larger than
// `maxBytes`: into a temporary file beside it first, renamed over `path` at the
// end, so that a failed download leaves an older file as it was.
RequestId download(const std::string& url, const std::string& path, Listener listener,
                   std::size_t maxBytes = kDefaultDownloadLimit);

// Forgets a request: its listener is never called.
void cancel(RequestId id);
// Requests started and not yet completed.
int inFlight();

// True for an absolute http or https address with a host.
bool acceptsAddress(const std::string& url);
// True when the address's host is this machine (127.0.0.0/8, ::1, "localhost").
bool isLoopback(const std::string& url);
// True for https, or for http to this machine: where a secret may travel.
bool isSecureOrLoopback(const std::string& url);
// "scheme://host:port" of an address, the port written out even when it is the
// scheme's default; "" for an address that is not absolute.
std::string originOf(const std::string& url);
// The address without its query and fragment: what may be shown or printed of
// an address that may carry a secret.
std::string withoutQuery(const std::string& url);

// The frame loop calls this once a frame; tests that drive frames themselves too.
void poll();
// Waits up to `ms` for network activity of the requests in flight (returns at once
// when none is): for tests and benchmarks that wait for a reply between frames.
void waitForActivity(int ms);

// Cancels everything (between tests).
void reset();

}  // namespace platform::http
