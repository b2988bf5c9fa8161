#pragma once
// The simple browser for plain links found in threads and other texts. On a
// phone it hides the navigation controller's toolbar; on a tablet it stays.
#include <string>

#include "web/WebBrowserViewController.h"

class OVWebViewController : public WebBrowserViewController {
public:
    explicit OVWebViewController(std::string url);

    const std::string& url() const { return URLString(); }
    void viewWillAppear(bool animated) override;
};
