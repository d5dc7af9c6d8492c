// One treasure slot of a collection: the frame, the treasure's picture, the number
// owned in the lower right, a dark veil while none is owned, and the golden frame
// of an assembled collection. The collections screen and the collection pop-ups
// show their treasures in it.
#pragma once
#include <memory>

#include "platform/display.h"

namespace tindora {

class CollectionItem {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Collections/";
    static constexpr double kPictureInset = 14;  // the picture fits the frame less this across and down

    // `treasure` from 1 to 5.
    CollectionItem(int collectionId, int treasure, int count);
    CollectionItem(const CollectionItem&) = delete;
    CollectionItem& operator=(const CollectionItem&) = delete;

    void setCount(int n);
    void add(int amount) { setCount(count_ + amount); }
    int count() const { return count_; }
    void setComplete(bool flag);

    // The slot's group; its origin is the frame's top-left corner.
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Image> countPlate;  // under the count
    std::shared_ptr<platform::Text> counter;
    std::shared_ptr<platform::Rect> hider;  // while the count is below 1
    std::shared_ptr<platform::Image> completeBackground;
    bool isComplete = false;
    double width = 0, height = 0;

  private:
    int count_ = 0;
};

}  // namespace tindora
