#pragma once
// The editor's place row: a pin and the picked place's text, or the grey
// "add a place" text without one. Its width follows the text (at most 200
// points for the text).
#include <string>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class TweetSendLocationView : public OVView {
public:
    static constexpr CGFloat kMaxTextWidth = 200;

    TweetSendLocationView();

    static CGFloat cellHeight() { return 30; }
    // A non-empty text shows the place; empty shows the placeholder.
    void setLocation(const std::string& text);
    bool showsPlace() const { return showsPlace_; }
    const Ref<UIImageView>& iconImageView() const { return iconImageView_; }
    const Ref<UILabel>& locationL() const { return locationL_; }

    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> iconImageView_;
    Ref<UILabel> locationL_;
    bool showsPlace_ = false;
};
