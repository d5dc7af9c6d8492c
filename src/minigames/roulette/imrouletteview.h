// The merchant's shop: the player picks one of the five equipment items, then buys
// 1, 3 or 5 of it outright or gambles 200 caps on the merchant's wheel, whose eight
// places hold some of the item, some caps or nothing. The wheel turns for 7 s on an
// ellipse, slowing down, and stops with the drawn place at the front under the focus
// frame; the prize follows 1.4 s later with the merchant's line.
//
// The windows cache opens it on "openRoulette" (the merchant on the home island, the
// need-equipment pop-up, the inventory's Order buttons, which name the item). The
// home-island tutorial swaps selectItem, order, buyInstantly, chooseItem, award and
// the window's closeHandler for one guided gamble.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/dreplaceable.h"
#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwcounters.h"

namespace tindora {

// One place on the wheel: "Empty", "Coins" (qty caps) or "Consumable" (qty of the
// ordered item), drawn with the weight freq.
struct RoulettePrize {
    std::string item;
    double qty = 0;
    int freq = 0;
    int cumulative = 0;  // the weights of the places up to and including this one
};

struct RouletteTable {
    std::vector<RoulettePrize> entries;
    int totalWeight = 0;
    // The place (from 1) that a draw r of 1 .. totalWeight gives: the first whose
    // cumulative weight reaches r; 0 when there is none.
    int entryFor(int r) const;
};

namespace Roulette {
inline constexpr const char* kFile = "roulette.json";
inline constexpr const char* kFolder = "zzResources/Interface/Roulette/";
inline constexpr int kPlaces = 8;
inline constexpr double kPlayCost = 200;
inline constexpr double kSpinMs = 7000;
inline constexpr double kPulseMs = 700;
inline constexpr double kTickMs = 30;
inline constexpr double kA = 110, kB = 45;
inline constexpr double kEndPos = 0.25;

struct Purchase {
    int cost, gives;
};
inline constexpr Purchase kPurchases[] = {{250, 1}, {750, 3}, {1250, 5}};

// Reads the prize table (once) and registers the shop with the windows cache.
void load();
// The table of the file, or nothing when the file was refused (one line on standard
// error names the file and the rule).
const std::optional<RouletteTable>& table();
// Checks a prize list; nothing, with the reason in `why`, when it breaks a rule.
std::optional<RouletteTable> readTable(const Json& list, std::string& why);

// The part of the whole turn covered at the progress u of the spin (0 .. 1):
// u - u ln(0.2 + 0.8 u), steep at first and slow at the end.
double spinProgress(double u);
}  // namespace Roulette

class RouletteView;

// The wheel area: the merchant's words, the wheel with its prizes, the choice panel.
class RouletteArea {
  public:
    explicit RouletteArea(RouletteView& view);
    void showText(const std::string& text);
    void showSpinner(std::function<void()> followUp);
    void showGameChoice();
    void cancelGameChoice();
    // Whether the choice panel's buttons take a press now.
    bool choiceActive() const { return choiceActive_; }

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background, spinner;
    std::shared_ptr<platform::Group> choicePanel;
    std::shared_ptr<platform::Group> gambleButton;
    std::vector<std::shared_ptr<platform::Group>> buyButtons;  // buy 1, 3, 5
    std::shared_ptr<platform::Group> text;

  private:
    void dropText();
    RouletteView& view_;
    bool choiceActive_ = false;
    // The buttons' handlers outlive nothing: they ask this first.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::vector<std::shared_ptr<NumberWithIcon>> counters_;
};

class RouletteView : public CachedWindow, public std::enable_shared_from_this<RouletteView> {
  public:
    RouletteView();
    ~RouletteView() override;
    RouletteView(const RouletteView&) = delete;
    RouletteView& operator=(const RouletteView&) = delete;

    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *window_; }
    // The window itself: its closeHandler, close state and handlers.
    CloseableWindow& frame() { return *window_; }
    // The cache's pre-selection of an ordered item; during a gamble it waits for the prize.
    void selectOrder(const std::string& order) override;

    // The operations the buttons, the cache and the spin reach through the instance.
    Replaceable<void(const std::string&)> selectItem;
    Replaceable<void(const std::string&)> order;
    Replaceable<void(int count, int cost)> buyInstantly;
    Replaceable<int()> chooseItem;
    Replaceable<void()> award;

    void init(const std::string& itemId);
    void showGameModeSelect();
    void cancelGameModeSelect();
    void roll();
    void finish();
    void clear();
    int addCloseHandler(ScreenWindow::CloseHandler handler) {
        return window_->addCloseHandler(std::move(handler));
    }

    struct OrderButton {
        std::shared_ptr<platform::Group> group;
        std::shared_ptr<platform::Image> selected;
        std::shared_ptr<NumberWithIcon> stock;
    };
    struct Selection {
        std::string id;
        OrderButton* button = nullptr;
    };
    struct Prize {
        std::shared_ptr<platform::Group> group;
        // The prize's label, moved and scaled with it but drawn above every prize, so
        // that a nearer picture never covers it.
        std::shared_ptr<platform::Group> label;
        double originalPos = 0;
    };

    std::unique_ptr<RouletteArea> rouletteArea;
    std::map<std::string, OrderButton> orderButtonsById;
    std::optional<Selection> selectedItem;
    bool orderPlaced = false;
    std::optional<RouletteTable> RouletteData;
    std::string orderedItem;
    int awardedItemNumber = 0;
    double totalTime = Roulette::kSpinMs;
    double fullSpinsTillStop = 0;
    double timeLeft = 0;
    double lastTime = 0;
    std::vector<Prize> items;
    std::shared_ptr<platform::Group> itemGroup;
    std::shared_ptr<platform::Image> target;
    double xc = 0, yc = 0;
    double frontY = 0, backY = 0;
    bool inited = false;
    std::shared_ptr<NumberWithIcon> money;  // the caps of the money panel

    // Puts every prize at its original phase plus `turns`.
    void placePrizes(double turns);

  private:
    void build();
    void buildMoneyPanel();
    void buildOrderButtons();
    void selectItemAsUsual(const std::string& id);
    void orderAsUsual(const std::string& id);
    void buyInstantlyAsUsual(int count, int cost);
    int chooseItemAsUsual();
    void awardAsUsual();
    void deselect();
    void tick(double now);
    void applyPendingOrder();

    std::shared_ptr<CloseableWindow> window_;
    platform::TimerId spinTimer_ = 0;
    platform::TimerId finishTimer_ = 0;
    std::optional<std::string> pendingOrder_;
    bool atRest_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::shared_ptr<platform::Group> labels_;  // the prizes' labels, above the prizes
    Subscriptions listeners_;
};

}  // namespace tindora
