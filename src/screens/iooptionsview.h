// The options screen: one row with an on/off switch per player option ("Sound",
// "Music", "Autologin", "Autosync"). A release anywhere on a row flips its switch and
// stores the option at once; the back button closes the screen. It is its own
// window in the windows cache's sense, and the main menu builds a new one at every
// press of its Options button, so the rows always show the stored values.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/iwbuttons.h"
#include "toolkit/iwcachedwindow.h"

namespace tindora {

class OptionsView : public CachedWindow,
                    public ScreenWindow,
                    public std::enable_shared_from_this<OptionsView> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Options/";
    static constexpr double kRowGap = 4;

    // Builds the screen on top of the whole display as it is now.
    static std::shared_ptr<OptionsView> create();
    // The windows cache's way in ("optionsRequested"); idempotent.
    static void registerWithCache();

    void open(const Event& args = Event()) override;
    void close() override;
    int addCloseHandler(ScreenWindow::CloseHandler handler) override;
    void remove();

    std::shared_ptr<platform::Group> group() override { return group_; }
    ScreenWindow& window() override { return *this; }

    struct Row {
        std::string name;
        std::shared_ptr<platform::Image> background;
        std::shared_ptr<Switch> toggle;
    };
    const std::vector<Row>& rows() const { return rows_; }
    std::shared_ptr<platform::Image> backButton() const { return back_; }

  private:
    OptionsView() = default;
    void build();

    std::shared_ptr<platform::Group> group_;
    std::vector<Row> rows_;
    std::shared_ptr<platform::Image> back_;
    std::vector<ScreenWindow::CloseHandler> closeHandlers_;
};

}  // namespace tindora
