#pragma once
// The simple browser screen, in its least form until the web screens are
// built: it keeps the address it was opened with and shows it.
#include <string>

#include "base/OVBaseViewController.h"

class UILabel;

class OVWebViewController : public OVBaseViewController {
public:
    explicit OVWebViewController(std::string url);

    const std::string& url() const { return url_; }
    void viewDidLoad() override;

private:
    std::string url_;
    Ref<UILabel> addressLabel_;
};
