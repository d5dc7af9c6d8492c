// The real game, launched headless, with what the pop-up tests look at: the pop-ups
// standing in `root`, their texts, the sounds and the counters' events.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "platform/touch.h"
#include "popups/events.h"
#include "support/gameharness.h"
#include "world/isometry.h"

namespace tindora {

class PopupTest : public GameTest {
  public:
    void SetUp() override {
        SystemConstants::startWithMainMenu = false;
        ASSERT_TRUE(game.boot());
        game.advance(1000);  // the entering: the heads-up display and the first island
        watch(events::sound, [this](Event& e) { sounds.push_back(e.str("id")); });
        for (const char* counter : {events::moneyUpdate, events::experienceUpdate})
            watch(counter, [this](Event& e) { counters.push_back(e.type + " " + amountOf(e)); });
        for (const char* meter : {events::pauseTapMeter, events::resumeTapMeter})
            watch(meter, [this](Event& e) { tapMeter.push_back(e.type); });
    }

    void watch(const char* name, ListenerFunction fn) { held += EventBus::subscribe(name, std::move(fn)); }

    static std::string amountOf(const Event& e) {
        return e.has("amount") ? std::to_string(static_cast<long long>(e.num("amount"))) : "-";
    }

    // A pop-up's grey cover: 80 px beyond the content area, grey at alpha 90.
    static bool isCover(const platform::DisplayObject& object) {
        const auto* rect = dynamic_cast<const platform::Rect*>(&object);
        return rect && rect->width() == platform::display::contentWidth + 80 &&
               rect->height() == platform::display::contentHeight + 80 && rect->fillColor.r == 122 &&
               rect->fillColor.a == 90;
    }
    // The pop-ups' groups in `root`, bottom first: each is the first group above its cover.
    static std::vector<std::shared_ptr<platform::Group>> popups() {
        std::vector<std::shared_ptr<platform::Group>> out;
        bool afterCover = false;
        for (int i = 1; i <= root->numChildren(); ++i) {
            auto child = root->child(i);
            if (isCover(*child)) {
                afterCover = true;
            } else if (afterCover && child->isGroup()) {
                out.push_back(std::static_pointer_cast<platform::Group>(child));
                afterCover = false;
            }
        }
        return out;
    }
    static int covers() {
        int n = 0;
        for (const auto& child : root->children()) n += isCover(*child);
        return n;
    }

    // Every text under an object, in drawing order, the empty ones left out.
    static std::vector<std::string> texts(const platform::DisplayObject& object) {
        std::vector<std::string> out;
        collect(object, out);
        return out;
    }
    static std::string joined(const platform::DisplayObject& object) {
        std::string all;
        for (const auto& t : texts(object)) all += (all.empty() ? "" : " ") + t;
        return all;
    }

    static platform::Point centreOf(const platform::DisplayObject& object) {
        const auto b = object.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // The innermost group under `parent` whose texts begin with `label` (a button), or null.
    static platform::DisplayObjectPtr button(const platform::Group& parent, const std::string& label) {
        for (const auto& child : parent.children()) {
            if (!child->isGroup()) continue;
            if (auto inner = button(static_cast<const platform::Group&>(*child), label)) return inner;
            if (joined(*child).rfind(label, 0) == 0) return child;
        }
        return nullptr;
    }

    // Centres the scene on an object point of the island in play and taps it there.
    static void tapObjectPoint(GameHarness& game, double x, double y);
    // Taps the dig tile of a cell, as tapObjectPoint does at the cell's centre, when
    // the avatar can walk to it from where it stands; false, with no tap, when it
    // cannot or the cell has no tile.
    static bool tapReachableDigTile(GameHarness& game, const Isometry::Cell& cell);

    void tapAt(platform::Point p) {
        game.tap(p.x, p.y);
        game.advance(50);
    }
    // A tap on the dim area, away from any panel.
    void tapCover() { tapAt({6, 6}); }

    static std::filesystem::path screenshot(const std::string& name) {
        const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir / name;
    }

    std::vector<std::string> sounds, counters, tapMeter;
    Subscriptions held;

  private:
    static void collect(const platform::DisplayObject& object, std::vector<std::string>& out) {
        if (const auto* text = dynamic_cast<const platform::Text*>(&object)) {
            if (!text->text().empty()) out.push_back(text->text());
            return;
        }
        if (!object.isGroup()) return;
        for (const auto& child : static_cast<const platform::Group&>(object).children()) collect(*child, out);
    }
};

}  // namespace tindora
