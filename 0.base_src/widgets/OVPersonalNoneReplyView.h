#pragma once
// The standard empty-list view: a picture with a grey tip beside it, the two
// centred as one group 120 points below the top. Owners replace the tip's
// text (and at times its constraints); subclasses re-style all three views.
#include <string>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVPersonalNoneReplyView : public OVView {
public:
    explicit OVPersonalNoneReplyView(const CGRect& frame = CGRect());

    Ref<UIImageView> img() const { return img_; }
    Ref<UILabel> tip1() const { return tip1_; }
    Ref<UIView> contentView() const { return contentView_; }
    // The stacked form for long tips: the picture centred `imageTop` points
    // below the top, the text under it in a 200-point column, wrapped by
    // characters.
    void stackTipUnderImage(const std::string& text, CGFloat imageTop);

protected:
    void didInit() override;

private:
    Ref<UIImageView> img_;
    Ref<UILabel> tip1_;
    Ref<UIView> contentView_;
};
