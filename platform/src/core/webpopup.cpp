// The desktop's web pop-up: a plain panel drawn with the display tree, over the
// engine's HTTP. Redirects are followed here, not by curl, so that the listener
// sees each address before it is fetched, as a phone's web view lets it.
#include "platform/webpopup.h"

#include <algorithm>
#include <memory>

#include "platform/display.h"
#include "platform/http.h"
#include "platform/touch.h"

namespace platform::webpopup {
namespace {

// Twenty redirects are followed; the twenty-first stops the load.
constexpr int kMaxRedirects = 20;
constexpr double kBarHeight = 18;

struct State {
    std::shared_ptr<Group> panel;
    std::shared_ptr<Text> address, title, status;
    AddressListener listener;
    // 0 means no request is under way; close() cancels only when it is not 0.
    http::RequestId loading = 0;
    std::string shown, pageTitle;
    double width = 0;
    // Counted from show() over the whole chain of loads, so load() must not clear it.
    int redirects = 0;
};
State& state() {
    static State s;
    return s;
}

// Searches a lowercase copy but cuts from the original: both have the same length, so the
// positions agree. Only a bare title tag without attributes is found, and the result is at most 80
// bytes long.
std::string titleOf(const std::string& html) {
    auto lower = html;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    auto open = lower.find("<title>");
    if (open == std::string::npos) return {};
    open += 7;
    auto close = lower.find("</title>", open);
    if (close == std::string::npos) return {};
    std::string title = html.substr(open, std::min<std::size_t>(close - open, 80));
    // Line breaks and other control bytes become spaces, to keep the title on one line. The
    // unsigned parameter keeps UTF-8 bytes above 127 from counting as negative and being replaced
    // too.
    std::replace_if(
        title.begin(), title.end(), [](unsigned char c) { return c < 32; }, ' ');
    return title;
}

// Long addresses are cut at the front, where they differ least.
std::string fitted(const std::string& text, double width) {
    // Allows 6.2 units a character: a width of 308 gives 49, so a longer text becomes three dots
    // and its last 46 characters. The floor of 8 keeps chars - 3 from going below zero.
    const auto chars = static_cast<std::size_t>(std::max(8.0, width / 6.2));
    return text.size() <= chars ? text : "..." + text.substr(text.size() - (chars - 3));
}

void setLine(const std::shared_ptr<Text>& line, const std::string& text, double y) {
    if (!line) return;
    line->setText(text.empty() ? " " : text);
    line->x = state().width / 2;
    line->y = y;
}

void showAddress(const std::string& url) {
    State& s = state();
    s.shown = http::withoutQuery(url);
    if (s.address) {
        s.address->setText(fitted(s.shown, s.width - 12));
        // Worked out after setText(), since the width depends on the new text; this keeps the left
        // edge at 6.
        s.address->x = 6 + s.address->width() / 2;
        s.address->y = kBarHeight / 2;
    }
}

void load(const std::string& url);

void arrived(const http::Response& r) {
    State& s = state();
    s.loading = 0;
    // A 3xx answer without an address to go to is treated as a page. A redirect goes back through
    // load(), so the listener is asked about it as well.
    if (!r.isError && !r.redirectUrl.empty() && r.status >= 300 && r.status < 400) {
        if (++s.redirects > kMaxRedirects) {
            setLine(s.status, "Too many redirects", s.status ? s.status->y : 0);
            return;
        }
        load(r.redirectUrl);
        return;
    }
    if (r.isError) {
        s.pageTitle.clear();
        setLine(s.title, "The page could not be loaded", s.title ? s.title->y : 0);
        setLine(s.status, r.errorText, s.status ? s.status->y : 0);
        return;
    }
    s.pageTitle = titleOf(r.response);
    setLine(s.title, s.pageTitle.empty() ? "(a page without a title)" : s.pageTitle,
            s.title ? s.title->y : 0);
    setLine(s.status, "Pages are not drawn in this build", s.status ? s.status->y : 0);
}

void load(const std::string& url) {
    State& s = state();
    if (!s.panel) return;
    // The listener may close the pop-up, or show another page in its place.
    auto listener = s.listener;
    // Holding the old panel keeps its address from being reused, so the comparison below reliably
    // tells whether the listener closed or replaced the pop-up.
    auto panel = s.panel;
    // A refusal fetches nothing and leaves the lines as they were; without a listener every
    // address is allowed.
    if (listener && !listener(url)) return;
    if (s.panel != panel) return;
    showAddress(url);
    s.pageTitle.clear();
    setLine(s.title, "Loading...", s.title ? s.title->y : 0);
    setLine(s.status, " ", s.status ? s.status->y : 0);
    s.loading = http::get(url, arrived, false);
}

}  // namespace

void show(double x, double y, double width, double height, const std::string& url, AddressListener listener) {
    // Clears any earlier pop-up first. The listener, width, redirect count and text lines must
    // then be in place before load(), which uses them.
    close();
    State& s = state();
    s.listener = std::move(listener);
    s.width = width;
    s.redirects = 0;
    s.panel = display::newGroup();
    s.panel->x = x;
    s.panel->y = y;
    auto page = display::newRect(0, 0, width, height, s.panel.get());
    page->setFillColor(250, 250, 247);
    page->setStrokeColor(120, 128, 140);
    page->strokeWidth = 1;
    // The panel is a window of its own: nothing beneath it hears its touches.
    page->addEventListener(events::touch, [](TouchEvent&) { return true; });
    page->addEventListener(events::tap, [](TouchEvent&) { return true; });
    auto bar = display::newRect(0, 0, width, kBarHeight, s.panel.get());
    bar->setFillColor(222, 226, 232);
    bar->setStrokeColor(120, 128, 140);
    bar->strokeWidth = 1;
    s.address = display::newText(" ", 6, 2, "", 10, s.panel.get());
    s.address->setTextColor(40, 48, 64);
    s.title = display::newText(" ", 0, 0, "", 15, s.panel.get());
    s.title->setTextColor(30, 34, 44);
    // With a height of 218 the title is at 18 + 200 * 0.42 = 102 and the status line at 124.
    s.title->y = kBarHeight + (height - kBarHeight) * 0.42;
    s.status = display::newText(" ", 0, 0, "", 10, s.panel.get());
    s.status->setTextColor(110, 116, 128);
    s.status->y = s.title->y + 22;
    load(url);
}

// Can be called when nothing is shown. The request is cancelled along with the panel, and the
// empty panel pointer is what showing() and load() go by.
void close() {
    State& s = state();
    if (s.loading) http::cancel(s.loading);
    s.loading = 0;
    if (s.panel) s.panel->removeSelf();
    s.panel.reset();
    s.address.reset();
    s.title.reset();
    s.status.reset();
    s.listener = nullptr;
    s.shown.clear();
    s.pageTitle.clear();
}

bool showing() { return state().panel != nullptr; }
std::string shownAddress() { return state().shown; }
std::string pageTitle() { return state().pageTitle; }

void reset() { close(); }

}  // namespace platform::webpopup
