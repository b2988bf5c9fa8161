#pragma once
// A bottom sheet whose 260-point white panel starts with a 44-point toolbar:
// cancel at the left, an optional title in the middle, confirm at the right.
// The four colours are read once, when the toolbar is built during creation;
// setting them later only stores them. Subclasses put their wheel below the
// toolbar (wheelTop()) and answer the two buttons.
#include "widgets/OVBottomSheetView.h"

class UIButton;
class UIColor;
class UILabel;

class OVToolbarSheetView : public OVBottomSheetView {
public:
    static constexpr CGFloat kPanelHeight = 260;
    static constexpr CGFloat kToolbarHeight = 44;

    explicit OVToolbarSheetView(Ref<UIColor> toolbarBackColor);

    Ref<UIColor> toolbarBackColor() const { return toolbarBackColor_; }
    void setToolbarBackColor(Ref<UIColor> color) { toolbarBackColor_ = std::move(color); }
    Ref<UIColor> toolbarButtonTitleColor() const { return toolbarButtonTitleColor_; }
    void setToolbarButtonTitleColor(Ref<UIColor> color) { toolbarButtonTitleColor_ = std::move(color); }
    Ref<UIColor> toolbarButtonBackColor() const { return toolbarButtonBackColor_; }
    void setToolbarButtonBackColor(Ref<UIColor> color) { toolbarButtonBackColor_ = std::move(color); }
    Ref<UIColor> toolbarTitleColor() const { return toolbarTitleColor_; }
    void setToolbarTitleColor(Ref<UIColor> color) { toolbarTitleColor_ = std::move(color); }

    Ref<UIView> dateToolbar() const { return dateToolbar_; }
    Ref<UIButton> cancelBtn() const { return cancelBtn_; }
    Ref<UIButton> confirmBtn() const { return confirmBtn_; }
    Ref<UILabel> titleLabel() const { return titleLabel_; }

    // Run the cancel / confirm answer, then close; nothing once closing.
    void cancelAction();
    void confirmAction();

protected:
    void didInit() override;
    // The veil counts as cancel on these sheets.
    void veilTapped() override { cancelAction(); }
    virtual void didCancel() = 0;
    virtual void didConfirm() = 0;
    // Places `wheel` in the panel below the toolbar.
    void placeWheel(const Ref<UIView>& wheel);

private:
    Ref<UIButton> makeToolbarButton(const std::string& title);

    Ref<UIColor> toolbarBackColor_;
    Ref<UIColor> toolbarButtonTitleColor_;
    Ref<UIColor> toolbarButtonBackColor_;
    Ref<UIColor> toolbarTitleColor_;
    Ref<UIView> dateToolbar_;
    Ref<UIButton> cancelBtn_;
    Ref<UIButton> confirmBtn_;
    Ref<UILabel> titleLabel_;
};
