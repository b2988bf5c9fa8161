#pragma once
// The profile header of an ordinary user (and of the Me tab): the base
// header with a large centred avatar, its own height and its own colours.
#include "userhome/home/OVTweetHomeBaseProfileView.h"

class OVTweetHomeUserProfileView : public OVTweetHomeBaseProfileView {
public:
    using OVTweetHomeBaseProfileView::OVTweetHomeBaseProfileView;
    double heightOfProfileView() const override { return getHeightOfProfileView(); }
    static double getHeightOfProfileView() { return 285; }

protected:
    void setupLayout() override;
    void setUserData() override;
};
