/*
 * Assembles a message pop-up with one button that closes it and then asks for the inventory. The
 * shared window does the basic layout first, and create() then moves the icon and the message to
 * suit this panel.
 */
#include "popups/iptoolstatustutorial.h"

#include "foundation/global.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

std::shared_ptr<ToolStatusTutorial> ToolStatusTutorial::create(const std::string& toolId) {
    std::shared_ptr<ToolStatusTutorial> p(new ToolStatusTutorial());
    const std::string folder = kFolder;
    auto header = BlurryTextFixer::newText("Tool Damaged", 0, 0, Font, 24);
    header->setTextColor(100, 25, 50);
    p->window =
        std::make_shared<PopupWithMessageAndButtons>(folder + "Background.png", folder + "John.png", header);
    p->popup = p->window->popup;
    p->group = p->window->group;
    const double bw = p->window->background->width(), bh = p->window->background->height();
    auto& icon = p->window->icon;
    // Replaces the overhanging corner position set by Popup: the icon now lies wholly inside, 5
    // units from the left edge and 25 from the top.
    icon->x = -bw / 2 + icon->width() / 2 + 5;
    icon->y = -bh / 2 + icon->height() / 2 + 5 + 20;

    p->window->setMessage(Messages::ToolDamagedFirstTime(toolId), 25, 20, {10, 40, 30}, false);
    // Has to follow setMessage, which puts the text at x 0.
    p->window->message->x = 50;

    p->inventoryButton = platform::display::newGroup();
    auto button = createIcon(folder + "Button.png");
    p->inventoryButton->insert(button);
    button->x = button->y = 0;
    auto inventoryIcon = createIcon(folder + "InventoryIcon.png");
    p->inventoryButton->insert(inventoryIcon);
    inventoryIcon->x = -button->width() / 2 + inventoryIcon->width() / 2 + 6;
    inventoryIcon->y = 0;
    auto label = BlurryTextFixer::newText("Inventory", inventoryIcon->width() / 2 + 3, 0, Font, 24,
                                          p->inventoryButton.get());
    label->setTextColor(0, 0, 0);
    p->window->setButtons(p->inventoryButton);
    // The handler holds the pop-up weakly because the button is part of it. Closing comes first,
    // so the close handlers have run before the inventory is requested.
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        p->inventoryButton, [weak = std::weak_ptr<Popup>(p->popup)](platform::TouchEvent&) {
            auto popup = weak.lock();
            if (!popup) return;
            popup->close();
            WindowsCache::requestInventory(1);
        });
    // The window and this object would otherwise die as soon as a caller keeps only the group.
    p->popup->keepUntilClosed(p);
    return p;
}

}  // namespace tindora
