/*
 * Builds the toolbar of a bottom sheet and turns its two buttons into calls of the subclass's
 * didCancel and didConfirm. didInit creates the views and pins them to the panel; a subclass then
 * adds its wheel with placeWheel. Both actions follow one path: stop if the sheet is closing, run
 * the subclass's answer, then dismiss.
 */
#include "widgets/OVToolbarSheetView.h"

#include "6_util/NSBundle+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVToolbarSheetView::OVToolbarSheetView(Ref<UIColor> toolbarBackColor)
    : OVBottomSheetView(kPanelHeight),
      toolbarBackColor_(std::move(toolbarBackColor)),
      toolbarButtonTitleColor_(UIColor::whiteColor()),
      toolbarButtonBackColor_(UIColor::clearColor()),
      toolbarTitleColor_(UIColor::whiteColor()) {}

// Reads the button colours at the time of the call, so they must be set before didInit runs.
Ref<UIButton> OVToolbarSheetView::makeToolbarButton(const std::string& title) {
    auto button = New<UIButton>();
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(toolbarButtonTitleColor_, UIControlStateNormal);
    button->setBackgroundColor(toolbarButtonBackColor_);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    return button;
}

void OVToolbarSheetView::didInit() {
    // The base class goes first, since the code below puts its views into contentView().
    OVBottomSheetView::didInit();
    contentView()->setBackgroundColor(UIColor::whiteColor());
    dateToolbar_ = New<UIView>();
    dateToolbar_->setBackgroundColor(toolbarBackColor_);
    cancelBtn_ = makeToolbarButton(mainBundleText("取消"));
    confirmBtn_ = makeToolbarButton(NSBundle_Orvyn::ovLocalizedString("confirm"));
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(14));
    titleLabel_->setTextColor(toolbarTitleColor_);

    // The sheet owns the buttons and the buttons own these handlers, so the handlers hold the
    // sheet weakly to avoid a cycle.
    Weak<OVToolbarSheetView> weak = weakSelf<OVToolbarSheetView>();
    cancelBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->cancelAction();
    }, UIControlEventTouchUpInside);
    confirmBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->confirmAction();
    }, UIControlEventTouchUpInside);

    auto panel = contentView();
    auto toolbar = dateToolbar_;
    panel->addSubview(toolbar);
    toolbar->addSubview(cancelBtn_);
    toolbar->addSubview(confirmBtn_);
    toolbar->addSubview(titleLabel_);
    makeConstraints(toolbar, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(panel);
        make.height().equalTo(kToolbarHeight);
    });
    makeConstraints(cancelBtn_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(toolbar);
        make.left().equalTo(toolbar->layoutLeft()).offset(15);
    });
    makeConstraints(confirmBtn_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(toolbar);
        // The offset is negative because it counts to the right: the button ends 15 points inside
        // the toolbar's edge.
        make.right().equalTo(toolbar->layoutRight()).offset(-15);
    });
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(toolbar);
        make.centerX().equalTo(toolbar);
    });
}

void OVToolbarSheetView::placeWheel(const Ref<UIView>& wheel) {
    auto panel = contentView();
    panel->addSubview(wheel);
    makeConstraints(wheel, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(panel);
        // Needs the toolbar, so call it only after this class's didInit. The wheel gets the rest
        // of the panel, 260 - 44 = 216 points.
        make.top().equalTo(dateToolbar_->layoutBottom());
    });
}

void OVToolbarSheetView::cancelAction() {
    // A second tap while the sheet closes must not give a second answer.
    if (isClosing()) return;
    didCancel();
    dismiss();
}

void OVToolbarSheetView::confirmAction() {
    if (isClosing()) return;
    didConfirm();
    dismiss();
}
