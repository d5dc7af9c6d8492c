// The pop-up of a collection just assembled: its five treasures, the guide's word on
// what to do with them, the reward, and two buttons: "Receive reward" trades one of
// each treasure for the reward at once, "Store collection" keeps the set for later
// (the collections screen trades it any time). It opens by itself on
// "collectionAssembled".
#pragma once
#include <memory>
#include <vector>

#include "foundation/dreplaceable.h"
#include "foundation/json.h"
#include "platform/display.h"
#include "popups/ipjohntalking.h"
#include "popups/ippopup.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class CollectionAssembled : public std::enable_shared_from_this<CollectionAssembled> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/CollectionAssembled/";
    static constexpr double kWidth = 460, kHeight = 290;

    // Listens to "collectionAssembled" for the rest of the run. Idempotent.
    static void load();
    // Builds the pop-up for a collection record, through creation(); the caller
    // presents `group`.
    static std::shared_ptr<CollectionAssembled> create(const Json& collection);
    // What create() calls at the moment of each building; a tutorial may swap it
    // for a while. Its base builds the pop-up as it is.
    using Creation = Replaceable<std::shared_ptr<CollectionAssembled>(const Json& collection)>;
    static Creation& creation();
    // Builds and presents it (what "collectionAssembled" does).
    static std::shared_ptr<CollectionAssembled> show(const Json& collection);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<Popup> popup;
    std::unique_ptr<JohnTalking> john;  // the guide and his word
    JsonValue collection;
    // What the buttons call at the moment of the tap; a tutorial may swap them.
    Replaceable<void()> rewardFunction;
    Replaceable<void()> storeFunction;
    std::shared_ptr<platform::Image> rewardButton, storeButton;

  private:
    CollectionAssembled() = default;
    static std::shared_ptr<CollectionAssembled> make(const Json& collection);
    void build();
    std::vector<std::unique_ptr<NumberWithIcon>> rewardCounters_;
};

}  // namespace tindora
