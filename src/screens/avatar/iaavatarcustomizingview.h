// The appearance screen, "Customize your avatar": the gender switch, the garment
// categories and a list of the category's garments beside a live preview of the
// avatar. A gender tap takes effect at once; a garment tap only dresses the
// preview, and closing the screen saves the choices of both genders and dresses
// the player's character. Built anew on every opening, destroyed on close.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/ubackgroundthread.h"
#include "toolkit/iwcachedwindow.h"

namespace tindora {

class AvatarPreview;
class CloseableWindow;
class GarmentButton;
class GarmentCategoryIcons;
class ScrollBox;

class AvatarCustomizingView : public CachedWindow,
                              public std::enable_shared_from_this<AvatarCustomizingView> {
  public:
    static constexpr int kButtonsPerTick = 4;
    static constexpr double kTickMs = 30;
    static constexpr double kCategoriesX = 140;
    static constexpr double kAvatarX = 10;
    static constexpr double kGenderGap = 5;

    // Registers the screen with the windows cache; idempotent.
    static void loadModule();
    static std::shared_ptr<AvatarCustomizingView> create();
    ~AvatarCustomizingView() override;

    std::shared_ptr<platform::Group> group() override;
    ScreenWindow& window() override;
    // Selects "Shirts" once the screen has slid in.
    void load() override;
    void cleanup() override;

    void startLoading();
    void onLoad();
    void setAvatar(const std::string& gender);
    void setAvatar(const std::string& gender, double x, double y);
    void cleanupAvatarPreview();
    // A tap on "Male.png" or "Female.png".
    void genderChangeHandler(const std::string& gender);
    // The category icons' handler.
    void loadCategory(const std::string& category);

    std::shared_ptr<CloseableWindow> closeableWindow;
    std::shared_ptr<AvatarPreview> avatar;
    std::string gender;
    double avatarX = kAvatarX, avatarY = 0;
    std::unique_ptr<GarmentCategoryIcons> categorySelector;
    std::shared_ptr<ScrollBox> itemDisplay;
    std::shared_ptr<platform::Image> maleIcon, femaleIcon;
    // The garment buttons of the category being loaded or shown, and that category.
    std::vector<std::shared_ptr<GarmentButton>> curItemsInCategory;
    std::string curCategory;
    bool loading = false;
    bool cancelled = false;

  private:
    AvatarCustomizingView() = default;
    void build();
    void onClose();
    void recordGarment(const std::string& category, int number);

    BackgroundRun loadRun_;
};

}  // namespace tindora
