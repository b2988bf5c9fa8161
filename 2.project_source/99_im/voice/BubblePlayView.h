#pragma once
// The chat voice bubble: an AudioPlayView with a speaker icon that animates
// while playing, the whole seconds followed by '"', an unread dot outside
// the bubble and a width that grows with the duration. Type 0 is a received
// clip (left, dark), type 1 an own one (right, white).
#include "99_im/voice/AudioPlayView.h"

class UIActivityIndicatorView;
class UIImageView;
class UILabel;

class BubblePlayView : public AudioPlayView {
public:
    static constexpr double kLayoutHeight = 40;
    static constexpr double kIconSide = 19;
    static constexpr double kPlayAnimationSeconds = 0.8;

    explicit BubblePlayView(const CGRect& frame = CGRect());

    // 23 % of the screen width for 0 s, 35 % at 10 s, 60 % from 60 s.
    static double widthForDuration(double seconds);

    int type() const { return type_; }
    void setType(int type);
    double duration() const { return duration_; }
    void setDuration(double seconds);
    bool showBgImg() const { return showBgImg_; }
    void setShowBgImg(bool show);
    bool isUnread() const { return isUnread_; }
    void setIsUnread(bool unread);
    void setPlayState(int state) override;
    void startPlayingAnimation();
    void stopPlayingAnimation();
    void cancelHighlight();
    // Places the icon, the label and the unread dot for the current width.
    void layoutBubble();

    const Ref<UIImageView>& bgImageView() const { return bgImageView_; }
    const Ref<UIImageView>& playImageView() const { return playImageView_; }
    const Ref<UILabel>& durationLbl() const { return durationLbl_; }
    const Ref<UIActivityIndicatorView>& activityView() const { return activityView_; }
    const Ref<UIView>& unreadView() const { return unreadView_; }

protected:
    void didInit() override;
    void layoutSubviews() override;

private:
    Ref<UIImage> iconFrame(int index) const;

    int type_ = 0;
    double duration_ = 0;
    bool showBgImg_ = true;
    bool isUnread_ = false;
    Ref<UIImageView> bgImageView_;
    Ref<UIImageView> playImageView_;
    Ref<UILabel> durationLbl_;
    Ref<UIActivityIndicatorView> activityView_;
    Ref<UIView> unreadView_;
};
