// The help window: the help categories as buttons on the left, the chosen
// category's header and text on the right in a scrolled text area. Kept by the
// windows cache, so a later opening shows the category chosen last.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "toolkit/iwcachedwindow.h"

namespace tindora {

class CloseableWindow;
class VerticalScrollBox;

namespace Help {
inline const std::string PicturesLoc = "zzResources/Interface/Help/";
}

struct HelpCategoryRecord {
    int id = 0;
    std::string header, body;
};

class HelpCategory {
  public:
    using Handler = std::function<void(const HelpCategoryRecord&, HelpCategory&)>;
    HelpCategory(HelpCategoryRecord category, Handler handler);
    HelpCategory(const HelpCategory&) = delete;
    HelpCategory& operator=(const HelpCategory&) = delete;

    void setSelected(bool selected);
    bool isSelected() const { return selected->isVisible; }

    HelpCategoryRecord category;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> normal, selected;
    std::shared_ptr<platform::Text> label;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class TextArea {
  public:
    static constexpr double kScrollerTop = 38;
    static constexpr double kHeaderSize = 25;
    static constexpr double kBodySize = 16;

    TextArea(const std::string& header, const std::string& body, const std::string& backgroundPicture);
    TextArea(const TextArea&) = delete;
    TextArea& operator=(const TextArea&) = delete;

    // The header and the body as the scroller's two items, scrolled to the top.
    void setBody(const std::string& header, const std::string& body);
    void setHeader(const std::string& header);
    // Replaces the body alone, in its place.
    void setText(const std::string& body);
    // The category at that position of the help texts, from 1.
    void setHelp(int id);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<VerticalScrollBox> textScroller;
    std::shared_ptr<platform::Text> header;
    std::shared_ptr<platform::Group> textGroup;
    std::shared_ptr<platform::Group> text;
    std::size_t width = 30;  // the body's characters a line
};

class HelpView : public CachedWindow {
  public:
    static void loadModule();
    static std::shared_ptr<HelpView> create();
    ~HelpView() override;

    std::shared_ptr<platform::Group> group() override;
    ScreenWindow& window() override;

    std::shared_ptr<CloseableWindow> closeableWindow;
    std::shared_ptr<VerticalScrollBox> categories;
    std::vector<std::shared_ptr<HelpCategory>> categoryButtons;
    std::unique_ptr<TextArea> description;
    HelpCategory* curCategoryButton = nullptr;

  private:
    HelpView() = default;
    void build();
    void choose(const HelpCategoryRecord& category, HelpCategory& button);
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
