#pragma once
// The content of a small two-button confirmation alert: a message over
// "取消" (left) and "确认" (right). The caller hands it to a
// CustomAlertController and presents that; either button first dismisses the
// alert that shows the view and then runs its block. Always 290 × 200,
// whatever frame it is given.
#include <functional>

#include "base/OVView.h"

class UIButton;
class UILabel;

class OVNormalConfirmAlertView : public OVView {
public:
    using Block = std::function<void()>;
    static constexpr CGFloat kWidth = 290;
    static constexpr CGFloat kHeight = 200;

    explicit OVNormalConfirmAlertView(const CGRect& ignoredFrame = CGRect());

    void setCancelBlcock(Block block) { cancelBlcock_ = std::move(block); }
    void setConfirmBlcock(Block block) { confirmBlcock_ = std::move(block); }

    Ref<UIView> contentView() const { return contentView_; }
    Ref<UILabel> infoLabel() const { return infoLabel_; }
    Ref<UIButton> cancelBtn() const { return cancelBtn_; }
    Ref<UIButton> confirmBtn() const { return confirmBtn_; }
    Ref<UIView> line() const { return line_; }

    void cancelAction();
    void confirmAction();

protected:
    void didInit() override;

private:
    // Dismisses the alert showing this view, then runs the block.
    void dismissThen(const Block& block);

    Block cancelBlcock_;
    Block confirmBlcock_;
    Ref<UIView> contentView_;
    Ref<UILabel> infoLabel_;
    Ref<UIButton> cancelBtn_;
    Ref<UIButton> confirmBtn_;
    Ref<UIView> line_;
    bool answered_ = false;
};
