// The older decoration store, built directly (nothing opens it): the items each
// category lists and their prices, the header counters read once, the listing
// rule, the tile's picture fitted to its bed, and a choice that hands the item on
// and closes the window; with a screenshot.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "data/dstoreinfo.h"
#include "data/events.h"
#include "foundation/dsubscription.h"
#include "online/inolderstore.h"
#include "support/windowedgame.h"

using namespace tindora;

namespace {

class OlderDecorationStoreTest : public WindowedGameTest {
  protected:
    std::unique_ptr<older::StoreView> build() {
        auto store = std::make_unique<older::StoreView>();
        hud->insert(store->group);
        store->frame().open(Event());
        game.advance(700);
        return store;
    }

    static std::vector<std::string> names(const std::vector<std::shared_ptr<older::StoreItem>>& tiles) {
        std::vector<std::string> out;
        for (const auto& t : tiles) out.push_back(words(t->name));
        return out;
    }
    static std::vector<std::string> prices(const std::vector<std::shared_ptr<older::StoreItem>>& tiles) {
        std::vector<std::string> out;
        for (const auto& t : tiles) out.push_back(t->money ? t->money->field->text() : "resources");
        return out;
    }
};

}  // namespace

// The shipped items carry caps prices only; those without one (the starmoney
// decorations) are not listed.
TEST_F(OlderDecorationStoreTest, CategoriesListTheirPricedItems) {
    User::addStarmoney(42 - User::getStarmoney());
    setCaps(3000);
    auto store = build();
    EXPECT_EQ(store->starmoney->field->text(), "42");
    EXPECT_EQ(store->money->field->text(), "3000");
    ASSERT_EQ(store->categoryButtons.size(), 3u);

    const auto& trees = store->itemViewByCategory.at("tree");
    EXPECT_THAT(names(trees), testing::ElementsAre("small_palm", "banana_tree", "coconut_palm", "orange_tree",
                                                   "cherry_tree", "baobab"));
    EXPECT_THAT(prices(trees), testing::ElementsAre("50", "110", "170", "230", "290", "350"));
    EXPECT_EQ(store->itemView->contents.size(), trees.size());
    for (const auto& t : trees) {
        SCOPED_TRACE(words(t->name));
        EXPECT_THAT(t->picture->path(),
                    testing::EndsWith("zzResources/Objects/" + words(t->name) + "_1.png"));
        // Fitted into 50 x 48: one side touches its limit, neither passes it.
        const double w = shownWidth(*t->picture), h = shownHeight(*t->picture);
        EXPECT_NEAR(std::max(w / 50, h / 48), 1, 1e-9);
    }
    shoot("old-decoration-store.png");

    // The counters were read once: later changes do not reach them.
    User::addStarmoney(100);
    setCaps(10);
    game.advance(1000);
    EXPECT_EQ(store->starmoney->field->text(), "42");
    EXPECT_EQ(store->money->field->text(), "3000");

    tapOn(store->categoryButtons[2]);  // Decorations
    game.advance(100);
    const auto& decor = store->itemViewByCategory.at("decor");
    EXPECT_EQ(decor.size(), 9u) << "the flag pole costs starmoney only";
    EXPECT_THAT(names(decor), testing::Not(testing::Contains("flag_pole")));
    EXPECT_EQ(store->itemView->contents.size(), 9u);
    EXPECT_EQ(store->itemView->contents[0].group, decor[0]->group);
}

TEST_F(OlderDecorationStoreTest, ListingRule) {
    struct Case {
        Json item;
        std::string objectName;
        bool listed;
    };
    const Case cases[] = {
        {{{"id", 300}, {"cost", 50}}, "small_palm", true},
        {{{"id", 300}, {"resource2", 4}}, "small_palm", true},
        {{{"id", 300}, {"resource3", 1}, {"cost", 0}}, "small_palm", true},
        {{{"id", 306}, {"cost", 0}, {"starmoney_cost", 11}}, "bonsai", false},
        {{{"id", 300}}, "small_palm", false},
        {{{"id", 300}, {"cost", -5}, {"resource1", 0}}, "small_palm", false},
        {{{"id", 300}, {"cost", "50"}}, "small_palm", false},
        {{{"id", 120}, {"cost", 50}}, "palm_tree", false},
        {{{"id", 130}, {"resource1", 2}}, "pebbles", false},
        {{{"id", 1}, {"cost", 50}}, "cave_5", false},
        {{{"id", 1}, {"cost", 50}}, "cave_4", true},
        {{{"id", 1}, {"cost", 50}}, "Palm", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.dump() + " " + c.objectName);
        EXPECT_EQ(older::StoreView::isListed(c.item, c.objectName), c.listed);
    }
}

// Without a caps price the tile shows the three resource costs; the picture is
// scaled by the smaller of 50 / width and 48 / height.
TEST_F(OlderDecorationStoreTest, TilePriceAndPictureScale) {
    older::StoreItem resources({{"id", 301}, {"resource2", 4}}, "zzResources/Objects/banana_tree_1.png", {});
    EXPECT_FALSE(resources.money);
    ASSERT_TRUE(resources.resources);
    std::vector<std::string> amounts;
    for (const auto& counter : resources.resources->counters) amounts.push_back(counter->field->text());
    EXPECT_THAT(amounts, testing::ElementsAre("0", "4", "0"));
    EXPECT_EQ(words(resources.name), "banana_tree");
    // No shipped item is priced in resources: the tile is shown on its own.
    hud->insert(resources.group);
    resources.group->x = 240;
    resources.group->y = 160;
    game.advance(50);
    shoot("old-decoration-store-tile.png");
    resources.group->removeSelf();

    struct Case {
        std::string picture;
        double scale;
    };
    const Case cases[] = {
        {"zzResources/Interface/Icons/axeUsed.png", 2},  // 25 x 24
        {std::string(older::StoreView::kFolder) + "ItemFrame.png", 48.0 / 112},
        {std::string(older::StoreView::kFolder) + "ResourceFrame.png", 50.0 / 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        older::StoreItem tile({{"id", 301}, {"cost", 110}}, c.picture, {});
        EXPECT_NEAR(tile.picture->xScale, c.scale, 1e-9);
        EXPECT_EQ(tile.money->field->text(), "110");
    }
}

TEST_F(OlderDecorationStoreTest, AChoiceHandsTheItemOnAndClosesTheStore) {
    std::vector<Event> chosen;
    auto listener =
        EventBus::subscribe(events::storeItemSelected, [&chosen](Event& e) { chosen.push_back(e); });
    auto store = build();
    const auto tile = store->itemViewByCategory.at("tree")[1];
    tapOn(tile->frame);
    game.advance(100);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].json("description").value("id", 0), 301);
    EXPECT_EQ(chosen[0].str("iconLoc"), "zzResources/Objects/banana_tree_1.png");
    game.advance(1000);
    EXPECT_TRUE(store->itemView->contents.empty()) << "closing clears the list";
}
