#pragma once
// The "say something" bar at the bottom of timeline and discussion pages: a
// light field with a prompt and a compose icon. It has no input of its own;
// the owner attaches a tap gesture and opens its own editor.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVTweetSendView : public OVView {
public:
    explicit OVTweetSendView(const CGRect& frame = CGRect()) : OVView(frame) {}

    const Ref<UIView>& contentView() const { return contentView_; }
    void setContentView(const Ref<UIView>& view) { contentView_ = view; }
    const Ref<UILabel>& labe() const { return labe_; }
    void setLabe(const Ref<UILabel>& label) { labe_ = label; }
    const Ref<UIImageView>& sendIcon() const { return sendIcon_; }
    void setSendIcon(const Ref<UIImageView>& icon) { sendIcon_ = icon; }

protected:
    void didInit() override;

private:
    Ref<UIView> contentView_;
    Ref<UILabel> labe_;
    Ref<UIImageView> sendIcon_;
};
