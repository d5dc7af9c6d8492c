// A heads-up display in miniature for the window frames: a slide-in layer, a bar
// of icons, the screen hider and the window layer in the heads-up display's order,
// the input blocker in `root`, and test screens that write down what happens to
// them. Events the cache fires are written to the same log.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "support/gameharness.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwindowscache.h"

namespace windowstest {
using namespace tindora;

using Log = std::vector<std::string>;

// A window that writes its openings down and hands everything else to the frame.
class LoggedWindow : public ScreenWindow {
  public:
    LoggedWindow(std::shared_ptr<CloseableWindow> frame, std::string name, Log& log)
        : frame(std::move(frame)), name_(std::move(name)), log_(log) {}
    void open(const Event& args) override {
        log_.push_back("open " + name_);
        lastArgs = args;
        frame->open(args);
    }
    void close() override { frame->close(); }
    int addCloseHandler(CloseHandler handler) override {
        return frame->addCloseHandler([this, handler](ScreenWindow&) { handler(*this); });
    }
    std::shared_ptr<CloseableWindow> frame;
    Event lastArgs;

  private:
    std::string name_;
    Log& log_;
};

class TestScreen : public CachedWindow {
  public:
    TestScreen(const std::string& name, Log& log) : name_(name), log_(log) {
        CloseableWindow::Options o;
        o.headerText = name;
        o.iconPicture = "zzResources/Interface/Icons/Inventory.png";
        window_ = std::make_unique<LoggedWindow>(CloseableWindow::create(o), name, log);
        window_->frame->addCloseHandler([this](ScreenWindow&) { log_.push_back("close " + name_); });
    }
    std::shared_ptr<platform::Group> group() override { return window_->frame->group; }
    ScreenWindow& window() override { return *window_; }
    CloseableWindow& frame() { return *window_->frame; }
    void load() override { log_.push_back("load " + name_); }
    void cleanup() override { log_.push_back("cleanup " + name_); }
    void selectOrder(const std::string& order) override { log_.push_back("select " + order); }
    const Event& lastArgs() const { return window_->lastArgs; }

  private:
    std::string name_;
    Log& log_;
    std::unique_ptr<LoggedWindow> window_;
};

class WindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Global::load();
        hud = platform::display::newGroup(tindora::interface.get());
        underlay = platform::display::newGroup(hud.get());
        bar = platform::display::newRect(0, 270, 480, 50, hud.get());
        bar->setFillColor(120, 80, 40);
        for (int i = 0; i < 4; ++i) {
            auto icon = createIcon(i % 2 ? "zzResources/Interface/Icons/Map.png"
                                         : "zzResources/Interface/Icons/Inventory.png");
            hud->insert(icon);
            icon->x += 20 + 70 * i;
            icon->y += 255;
        }
        ScreenHider::build(*hud);
        cache = WindowsCache::create(*hud, *underlay);
        for (const char* type : {events::pauseTapMeter, events::resumeTapMeter, events::mainMenu}) {
            EventBus::addChangeListener(type, [this, type](Event&) { log.push_back(type); });
        }
    }

    // Registers a screen class whose screens are test screens; `built` counts them.
    void registerTestScreen(const std::string& screenClass, const std::string& name) {
        WindowsCache::registerScreen(screenClass, [this, name]() -> std::shared_ptr<CachedWindow> {
            ++built;
            auto s = std::make_shared<TestScreen>(name, log);
            last = s;
            return s;
        });
    }

    std::shared_ptr<TestScreen> current() {
        return std::dynamic_pointer_cast<TestScreen>(WindowsCache::getCurMenu());
    }
    bool inputBlocked() const { return ScreenHider::inputDisabler()->isHitTestable; }
    bool hiderShown() const { return ScreenHider::hider()->isVisible; }

    // Presses and releases the mouse with no time between.
    void tap(double x, double y) {
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseUp(x, y);
    }

    static std::filesystem::path screenshotDir() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }

    GameHarness game;
    Log log;
    int built = 0;
    std::shared_ptr<TestScreen> last;
    std::shared_ptr<platform::Group> hud, underlay;
    std::shared_ptr<platform::Rect> bar;
    std::shared_ptr<WindowsCache> cache;
};
}  // namespace windowstest
