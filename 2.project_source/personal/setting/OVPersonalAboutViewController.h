#pragma once
// "关于我们": logo, app name, version, the terms link (the shipped page
// "contract.htm") and the publisher's copyright line.
#include "base/OVBaseViewController.h"

class UIImageView;
class UILabel;

class OVPersonalAboutViewController : public OVBaseViewController {
public:
    void viewDidLoad() override;
    // Pushes the terms page.
    void itemClick();

    const Ref<UIImageView>& logo() const { return logo_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& version() const { return version_; }
    const Ref<UILabel>& item() const { return item_; }
    const Ref<UILabel>& coryright() const { return coryright_; }

private:
    Ref<UIImageView> logo_;
    Ref<UILabel> name_;
    Ref<UILabel> version_;
    Ref<UILabel> item_;
    Ref<UILabel> coryright_;
};
