#pragma once
// The placeholder a feature screen shows instead of its content while no
// account is signed in: a picture, a text on what signing in unlocks for the
// feature, and "登录". The button signs the session out, whose notification
// makes the host put its sign-in screens back. Its height follows from its
// content; the host pins left, right and vertical centre.
#include "base/OVView.h"
#include "uikit/NSIndexPath.h"

class UIButton;
class UIImageView;
class UILabel;

class OVPersonalNoLoginView : public OVView {
public:
    // Feature types; any other value behaves as kCommunity.
    static constexpr NSInteger kGameRecords = 0;
    static constexpr NSInteger kCommunity = 1;
    static constexpr NSInteger kGuessing = 2;
    static constexpr NSInteger kHostList = 3;
    static constexpr NSInteger kProfessionalMatch = 4;
    static constexpr NSInteger kEsports = 5;

    explicit OVPersonalNoLoginView(NSInteger type);

    NSInteger type() const { return type_; }
    // Stored only: the views were built for the type given at creation.
    void setType(NSInteger type) { type_ = type; }
    Ref<UIImageView> imageView() const { return imageView_; }
    // Null for every type but kGameRecords.
    Ref<UIImageView> iconView() const { return iconView_; }
    Ref<UILabel> descLabel() const { return descLabel_; }
    Ref<UIButton> loginBtn() const { return loginBtn_; }

    // The texts of the types.
    static std::string descriptionForType(NSInteger type);
    void loginAction();

protected:
    void didInit() override;

private:
    void setuplayout();

    NSInteger type_;
    Ref<UIImageView> imageView_;
    Ref<UIImageView> iconView_;
    Ref<UILabel> descLabel_;
    Ref<UIButton> loginBtn_;
};
