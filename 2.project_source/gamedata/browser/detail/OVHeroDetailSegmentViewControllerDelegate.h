#pragma once
// Told which tab of the hero detail page was selected.
#include <cstdint>

class OVHeroDetailSegmentViewController;

class OVHeroDetailSegmentViewControllerDelegate {
public:
    virtual ~OVHeroDetailSegmentViewControllerDelegate() = default;
    virtual void detailSegmentViewControllerSeletedIndex(OVHeroDetailSegmentViewController& controller,
                                                         std::int64_t index) = 0;
};
