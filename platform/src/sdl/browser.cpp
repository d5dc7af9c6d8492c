// The system's browser, through SDL.
#include <SDL.h>

#include <iostream>
#include <string>

namespace platform::detail {

bool openInSystemBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::cerr << "Could not open " << url << " in the browser: " << SDL_GetError() << "\n";
    return false;
}

}  // namespace platform::detail
