/*
 * Wraps two calls the mini-games repeat: a picture is loaded at 0, 0 and then placed through x and
 * y, and a sound is requested by firing an event.
 */
#include "minigames/imutils.h"

#include "foundation/deventbus.h"
#include "minigames/events.h"

namespace tindora::MiniGameUtils {

std::shared_ptr<platform::Image> picture(const std::string& file, double x, double y,
                                         platform::Group* parent) {
    auto p = platform::display::newImage(file, platform::BaseDirectory::Resource, 0, 0, parent);
    p->x = x;
    p->y = y;
    return p;
}

void playSound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }

}  // namespace tindora::MiniGameUtils
