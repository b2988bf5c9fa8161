/*
 * Lets a player write a short text and apply to join a team. viewDidLoad lays out the field, the
 * hint and the bar button, whose tap runs saveClick. That checks the text, sends the request under
 * a loading HUD and, on success, announces the team id and leaves the screen. The team should be
 * set before the button is tapped.
 */
#include "social/corps/OVCropsMemberApplyJoinVC.h"

#include "6_util/UIBarButtonItem+Gradient.h"
#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamModel.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "social/corps/OVCorpsScreens.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITextField.h"

OV_REGISTER_CLASS(OVCropsMemberApplyJoinVC);

// Created on first use. Code that reads nameTextField_ directly relies on this accessor having
// been called before.
const Ref<UITextField>& OVCropsMemberApplyJoinVC::nameTextField() {
    if (!nameTextField_) {
        nameTextField_ = New<UITextField>();
        nameTextField_->setFont(UIFont::systemFontOfSize(14));
        nameTextField_->setTextColor(UIColor::blackColor());
        nameTextField_->setAccessibilityLabel("申请文字");
        nameTextField_->setDelegate(weakSelf<OVCropsMemberApplyJoinVC>());
    }
    return nameTextField_;
}

void OVCropsMemberApplyJoinVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("战队申请");
    const Ref<UIView> root = view();
    root->setBackgroundColor(OVCorpsScreens::backgroundColor());

    const Weak<OVCropsMemberApplyJoinVC> weak = weakSelf<OVCropsMemberApplyJoinVC>();
    // The screen holds the button through its navigation item, so the action captures the screen
    // weakly to avoid a cycle.
    auto apply = New<UIBarButtonItem>("申请", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
        if (auto self = weak.lock()) self->saveClick();
    });
    UIBarButtonItem_Gradient::setGradientTitle(*apply);
    navigationItem()->setRightBarButtonItem(apply);

    auto bar = New<UIImageView>();
    bar->setBackgroundColor(UIColor::whiteColor());
    // Image views ignore touches by default, which would also cut off the text field inside.
    bar->setUserInteractionEnabled(true);
    root->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) {
        // Measured from the top of the root view, the bar covers 30 to 70 points, and the hint, 10
        // below it and 30 high, covers 80 to 110.
        make.top().equalTo(root).offset(30);
        make.left().right().equalTo(root);
        make.height().equalTo(40);
    });
    bar->addSubview(nameTextField());
    // The side insets of 10 match the hint's margins, so both texts start on the same line.
    makeConstraints(nameTextField_, [&](ConstraintMaker& make) { make.edges().equalTo(bar).insets({0, 10, 0, 10}); });

    auto hint = New<UILabel>();
    hint->setText("请输入您的个人介绍~~");
    hint->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    hint->setFont(UIFont::systemFontOfSize(12));
    hint->setNumberOfLines(0);
    root->addSubview(hint);
    makeConstraints(hint, [&](ConstraintMaker& make) {
        make.top().equalTo(bar->layoutBottom()).offset(10);
        make.left().equalTo(root).offset(10);
        make.right().equalTo(root).offset(-10);
        make.height().equalTo(30);
    });
}

// Sends the application. Both request callbacks must remove the loading HUD, since it covers this
// screen's view until one of them does.
void OVCropsMemberApplyJoinVC::saveClick() {
    nameTextField()->resignFirstResponder();
    const std::string words = nameTextField_->text();
    // White space counts as text; the words go out as typed.
    if (words.empty()) {
        OVHudUtil::showText("请输入申请文字");
        return;
    }
    // Taken now and captured by value, so the notification names the team that was applied to even
    // if teamModel_ changes meanwhile. Without a team the id is empty.
    const std::string teamId = teamModel_ ? teamModel_->teamId : std::string();
    ProgressHUD_OVAdd::showMessag("", view());
    const Weak<OVCropsMemberApplyJoinVC> weak = weakSelf<OVCropsMemberApplyJoinVC>();
    OVMatchApiClient::joinTeamForTeam(
        teamId, words,
        [weak, teamId](bool ok, const std::optional<std::string>& message) {
            // If the screen has closed by now, no message appears and no notification is posted.
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            // A missing message and an empty one count the same: ok with "" shows "申请成功", not ok
            // with "" shows "申请失败".
            const bool hasMessage = message && !message->empty();
            // The request went through but was turned down. The screen stays open with the text
            // kept, so the player can try again.
            if (!ok) {
                ProgressHUD_OVAdd::showError(hasMessage ? *message : "申请失败", self->view());
                return;
            }
            // On the key window, so that it outlives this screen.
            ProgressHUD_OVAdd::showSuccess(hasMessage ? *message : "申请成功", nullptr);
            // Posted before the pop, while the screen is still in place; observers receive the
            // team id wrapped in a ValueObject.
            NSNotificationCenter::defaultCenter().post(kJoinTeamSuccessNotification, New<ValueObject>(Value(teamId)));
            if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
        },
        [weak] {
            // The request itself failed, so there is no server message to show. The screen stays
            // open here too.
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            ProgressHUD_OVAdd::showError("申请失败", self->view());
        });
}
