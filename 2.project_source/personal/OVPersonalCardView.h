#pragma once
// A header card for a personal page: a cover filling the card, the avatar in
// the lower-left corner with the nickname and signature beside it, and a
// "设置" button at the top right (a hidden "消息" button under it). Every
// tap goes to the delegate, held weakly.
#include <string>

#include "uikit/UIImageView.h"

class UIButton;
class UILabel;

class OVPersonalCardDelegate {
public:
    virtual ~OVPersonalCardDelegate() = default;
    virtual void nameTap() {}
    virtual void coverPhotoTap() {}
    virtual void profilePhotoTap() {}
    virtual void signTap() {}
    virtual void settingTap() {}
    virtual void messageTap() {}
};

class OVPersonalCardView : public UIImageView {
public:
    explicit OVPersonalCardView(const CGRect& frame = CGRect());

    Ref<OVPersonalCardDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVPersonalCardDelegate> delegate) { delegate_ = std::move(delegate); }

    void setProfileImg(const Ref<UIImage>& avatar, const std::string& nickName, const std::string& signText,
                       const Ref<UIImage>& backGroundImg);
    // Kept for owners that call them; they change nothing.
    void addBlur() {}
    void removeBlur() {}
    void addShadow() {}
    void removeShadow() {}

    const Ref<UIImageView>& coverImageView() const { return coverImageView_; }
    const Ref<UIImageView>& profileImageView() const { return profileImageView_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& signLabel() const { return signLabel_; }
    const Ref<UIButton>& settingBtn() const { return settingBtn_; }
    const Ref<UIButton>& messageBtn() const { return messageBtn_; }

protected:
    void didInit() override;

private:
    void setupView();

    Weak<OVPersonalCardDelegate> delegate_;
    Ref<UIImageView> coverImageView_;
    Ref<UIImageView> profileImageView_;
    Ref<UILabel> titleLabel_;
    Ref<UILabel> signLabel_;
    Ref<UIButton> settingBtn_;
    Ref<UIButton> messageBtn_;
};
