// The merchant's shop reached as a player reaches it: on the player's own home
// island, a tap on the merchant.
#pragma once
#include <memory>

#include "minigames/events.h"
#include "minigames/roulette/imrouletteview.h"
#include "support/windowedgame.h"
#include "world/lgamemanager.h"
#include "world/ocustomsceneobjects.h"
#include "world/osceneobject.h"

namespace roulettetest {
using namespace tindora;

class ShopTest : public WindowedGameTest {
  protected:
    // Enters the player's home island and taps the merchant; the shop slides in.
    std::shared_ptr<RouletteView> openShopAtTheMerchant() {
        setHomeIsland();
        game.advance(100);
        auto merchant =
            std::dynamic_pointer_cast<SceneObject>(CustomSceneObjects::getCustomObject("merchant"));
        EXPECT_TRUE(merchant);
        if (!merchant) return nullptr;
        auto at = merchant->group->localToContent(0, -10);
        // Into view, as the camera would be moved.
        scene->x += 240 - at.x;
        scene->y += 160 - at.y;
        at = merchant->group->localToContent(0, -10);
        game.tap(at.x, at.y);
        game.advance(650);
        return shop();
    }

    static std::shared_ptr<RouletteView> shop() {
        return std::dynamic_pointer_cast<RouletteView>(WindowsCache::getCurMenu());
    }
};

}  // namespace roulettetest
