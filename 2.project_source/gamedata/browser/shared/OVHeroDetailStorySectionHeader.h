/*
 * Declares a reusable collection header that wraps a title view and gives access to its label.
 */
#pragma once
// A collection section header that shows one section title view.
#include "uikit/UICollectionReusableView.h"

class OVHeroDetailSectionTitleView;
class UILabel;

class OVHeroDetailStorySectionHeader : public UICollectionReusableView {
public:
    explicit OVHeroDetailStorySectionHeader(const CGRect& frame = CGRect()) : UICollectionReusableView(frame) {}
    const Ref<OVHeroDetailSectionTitleView>& titleView() const { return titleView_; }
    // Defined in the .cpp because the title view's class is only forward-declared here.
    const Ref<UILabel>& titleLabel() const;
    void prepareForReuse() override;

protected:
    void didInit() override;

private:
    Ref<OVHeroDetailSectionTitleView> titleView_;
};
