#pragma once
// The advertising strip of the game-data grids: a carousel in a 16:9
// container that the grid's first cell hosts, filled from the cached feed
// reply of a channel and refreshed from the news search. The banner items
// and the carousel's addresses always change together, so page k is item k.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class CarouselView;
class CarouselViewDelegate;
class OVInformationModel;
class OVInformationRsp;
class UINavigationController;
class UIView;

class OVGameAdsBanner : public NSObject {
public:
    // The container (width × 9/16) with the carousel filling it.
    OVGameAdsBanner(CGFloat width, Weak<CarouselViewDelegate> delegate);

    const Ref<UIView>& containerView() const { return containerView_; }
    const Ref<CarouselView>& carousel() const { return carousel_; }
    const std::vector<Ref<OVInformationModel>>& ads() const { return ads_; }

    // Puts the container into a cell's content view, pinned to its edges.
    void hostIn(const Ref<UIView>& contentView);
    // Shows the reply cached for the channel, when it holds items.
    void loadCache(const std::string& kdid);
    // Asks the news search for the channel; `done` runs on every outcome
    // (the refresh ends), `replied` after a reply was shown and cached.
    void load(const std::string& kdid, std::function<void()> done, std::function<void()> replied);
    // Opens item k in the advertisement page (nothing for an index outside).
    void open(std::int64_t index, const Ref<UINavigationController>& navigation) const;

private:
    void show(const OVInformationRsp& reply);

    Ref<UIView> containerView_;
    Ref<CarouselView> carousel_;
    std::vector<Ref<OVInformationModel>> ads_;
};
