#pragma once
// A table section header: a title on the left, and on the right a "more"
// arrow with a detail text that grows leftwards from it. Tables register it
// under its class name ("OVBaseHeaderFooterView") and fill it per section.
#include "uikit/UITableViewHeaderFooterView.h"

class UIImageView;
class UILabel;

class OVBaseHeaderFooterView : public UITableViewHeaderFooterView {
public:
    static constexpr const char* kReuseIdentifier = "OVBaseHeaderFooterView";

    explicit OVBaseHeaderFooterView(std::string reuseIdentifier = kReuseIdentifier)
        : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {}

    // Made on first access; the setters replace the stored view only.
    const Ref<UILabel>& tipLabel();
    void setTipLabel(const Ref<UILabel>& label) { tipLabel_ = label; }
    const Ref<UILabel>& detailLabel();
    void setDetailLabel(const Ref<UILabel>& label) { detailLabel_ = label; }
    // The screen sets the arrow image (or none); the view takes its size.
    const Ref<UIImageView>& moreImg();
    void setMoreImg(const Ref<UIImageView>& view) { moreImg_ = view; }

protected:
    void didInit() override;

private:
    Ref<UILabel> tipLabel_;
    Ref<UILabel> detailLabel_;
    Ref<UIImageView> moreImg_;
};
