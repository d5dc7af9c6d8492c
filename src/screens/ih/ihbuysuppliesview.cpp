/*
 * Builds the supplies window: a hint, a centred row of offer tiles and a line of explanation. Each
 * entry of kOffers becomes a SupplyView, which shows the offer through a ProductionItemView and
 * sends the same figures to HomeIslandProductionInfo when released. The tiles are kept in a vector
 * because their widths must be known before the row can be placed.
 */
#include "screens/ih/ihbuysuppliesview.h"

#include "data/dhomeislandproductioninfo.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

namespace {
std::string picture(const char* name) { return std::string(BuySupplies::kFolder) + name + ".png"; }
constexpr double kProductionScale = 1.2;
constexpr double kTileGap = 5;
constexpr double kTilesY = 184;
}  // namespace

SupplyView::SupplyView(const SupplyOffer& offer) {
    group = platform::display::newGroup();
    auto background = createIcon(picture("SupplyBackground"));
    group->insert(background);
    centreOn(*background, 0, 0);
    // The last entry of kOffers, for example, shows as x5, 5 sec and 5 beside the starmoney icon.
    view = std::make_shared<ProductionItemView>(picture("Supplies"), offer.supplies, offer.time, offer.cost,
                                                offer.useStarmoney);
    group->insert(view->group);
    view->group->xScale = view->group->yScale = kProductionScale;
    centreOn(*view->group, 0, 0);
    // The offer is captured by value, so the handler does not depend on the constructor's
    // reference.
    ListenerUtils::addReleaseHandler(group, [offer](platform::TouchEvent&) {
        HomeIslandProductionInfo::orderSupplies(offer.supplies, offer.time, offer.cost, offer.useStarmoney);
    });
    group->addEventListener(platform::events::touch, touchEater);
    group->addEventListener(platform::events::tap, touchEater);
}

BuySuppliesView::BuySuppliesView() {
    CloseableWindow::Options options;
    options.iconPicture = picture("John");
    options.headerText = Constants::HomeIsland::BuySuppliesHeader;
    window_ = CloseableWindow::create(options);
    auto& g = *window_->group;

    auto hint =
        wrappedText(Constants::HomeIsland::OrderSuppliesHint,
                    {.charsPerLine = 40, .size = 16, .font = Font, .colour = {0, 0, 0}, .centred = true});
    g.insert(hint);
    centreOn(*hint, 240, 76);

    // Two passes: the first inserts the tiles and adds up their widths, the second places them.
    // The sum ends with one gap too many, which is taken off again. Four tiles 100 wide give 420,
    // less 5 is 415, so the row starts at 32.5 and the first two centres fall on 82.5 and 187.5.
    double width = 0;
    for (const auto& offer : BuySupplies::kOffers) {
        auto tile = std::make_shared<SupplyView>(offer);
        g.insert(tile->group);
        width += shownWidth(*tile->group) + kTileGap;
        tiles.push_back(tile);
    }
    double x = 240 - (width - kTileGap) / 2;
    for (const auto& tile : tiles) {
        const double w = shownWidth(*tile->group);
        tile->group->x = x + w / 2;
        tile->group->y = kTilesY;
        x += w + kTileGap;
    }

    auto line =
        BlurryTextFixer::newText(Constants::HomeIsland::SuppliesFunctionHint, 240, 272, std::nullopt, 14, &g);
    line->setTextColor(0, 0, 0);
    window_->updateHorizontalCovers();
}

}  // namespace tindora
