// The web pop-up: a page shown in a rectangle of the screen, whose listener hears
// every address the page is about to load and may refuse it.
//
// This build renders no HTML and runs no scripts. It loads the address itself,
// follows the redirects it is answered with one by one (each reported to the
// listener before it is fetched) and shows the address being loaded and, once a
// page arrives, its title. Pages that need typed input cannot be used here.
#pragma once
#include <functional>
#include <string>

namespace platform::webpopup {

// Answers whether the address may load.
using AddressListener = std::function<bool(const std::string& url)>;

// Shows the pop-up at (x, y) with the given size, on top of the display, and loads
// `url` through the listener. A page already shown is replaced.
void show(double x, double y, double width, double height, const std::string& url, AddressListener listener);
// Removes the pop-up; a load under way is dropped. Safe inside the listener.
void close();

bool showing();
// The address being loaded or shown, as the panel shows it (without its query).
std::string shownAddress();
// The title of the page shown ("" while loading).
std::string pageTitle();

// Closes and forgets everything (between tests).
void reset();

}  // namespace platform::webpopup
