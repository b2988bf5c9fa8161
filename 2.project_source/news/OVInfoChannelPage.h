#pragma once
// What the news tab asks of the pages that show one channel: the channel
// code before the view loads, a refresh when the page is shown and its data
// is due, and a refresh when its title is tapped again.
#include <string>

class OVInfoChannelPage {
public:
    virtual ~OVInfoChannelPage() = default;
    virtual void setInformationCode(const std::string& code) = 0;
    virtual void controllerViewScrollToShow() = 0;
    virtual void controllerViewForceUpdate() = 0;
};
