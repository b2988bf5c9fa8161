#pragma once
// The currency row of the wealth page: gold, diamonds and stones of a record
// profile. A statistics profile has gold only; anything else changes nothing.
#include "base/OVView.h"

class NSObject;
class OVPersonalWealthDetailView;
class UIImageView;
class UILabel;

class OVPersonalWealthView : public OVView {
public:
    using OVView::OVView;

    const Ref<OVPersonalWealthDetailView>& wealthDetailView() const { return wealthDetailView_; }
    // An OVProfileAndHistoryProfleModel or an OVGainsProfileModel.
    void setProfileData(const Ref<NSObject>& profile);

protected:
    void didInit() override;

private:
    Ref<OVPersonalWealthDetailView> wealthDetailView_;
};
