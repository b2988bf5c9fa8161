#pragma once
// The plain section header of user lists: a title on a light grey band.
#include <string>

#include "uikit/UITableViewHeaderFooterView.h"

class UILabel;

class OVAttenHeaderView : public UITableViewHeaderFooterView {
public:
    static constexpr const char* kReuseIdentifier = "OVAttenHeaderView";

    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const Ref<UILabel>& titleLabel();
    const Ref<UIView>& bgView() const { return bgView_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::string title_;
    Ref<UILabel> titleLabel_;
    Ref<UIView> bgView_;
};
