/*
 * Shows which app asks for access, what it would get and which account signs in, then reports
 * approval or refusal once. viewDidLoad places the views from top to bottom, with the lower ones
 * depending on how many permission lines were drawn. Both buttons lead to finish, which hands the
 * choice to the completion and then has none left to call.
 */
#include "PeerSignInScreen.h"

#include <algorithm>
#include <map>

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
Ref<UILabel> peerSignInLabel(const std::string& text, const CGRect& frame, CGFloat size, bool bold) {
    auto label = New<UILabel>(frame);
    label->setText(text);
    label->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
    return label;
}

Ref<UIButton> peerSignInButton(const std::string& title, const CGRect& frame) {
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    return button;
}
}  // namespace

PeerSignInScreen::PeerSignInScreen(std::string appName, std::vector<std::string> permissions,
                                   std::string accountName, Completion completion)
    : appName_(std::move(appName)),
      permissions_(std::move(permissions)),
      accountName_(std::move(accountName)),
      completion_(std::move(completion)) {}

// A permission without an entry is shown under its raw name, so the user still sees that it was
// asked for.
std::string PeerSignInScreen::permissionText(const std::string& permission) {
    static const std::map<std::string, std::string> texts{
        {"get_user_info", "获得你的昵称、头像、性别"},
        {"get_simple_userinfo", "获得你的昵称、头像、性别"},
        {"add_share", "分享内容到卢米空间"},
        {"add_topic", "发表说说到卢米空间"},
        {"add_one_blog", "发表日志到卢米空间"},
        {"upload_pic", "上传照片到卢米空间"},
        {"list_album", "获得你的相册列表"},
        {"get_vip_info", "获得你的会员信息"},
    };
    auto it = texts.find(permission);
    return it == texts.end() ? permission : it->second;
}

void PeerSignInScreen::viewDidLoad() {
    auto root = view();
    const CGFloat width = root->bounds().size.width;
    root->setBackgroundColor(UIColor::colorWithWhite(0.96, 1));
    root->addSubview(peerSignInLabel("授权登录", CGRect{16, 30, width - 32, 30}, 18, true));
    // Captured weakly by both button closures, so that the buttons do not keep the screen alive; a
    // tap after the screen is gone does nothing.
    Weak<PeerSignInScreen> weakSelf = selfRef<PeerSignInScreen>();
    auto cancel = peerSignInButton("取消", CGRect{width - 76, 30, 60, 30});
    cancel->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->finish(false);
    }, UIControlEventTouchUpInside);
    root->addSubview(cancel);

    root->addSubview(peerSignInLabel(appName_, CGRect{16, 80, width - 32, 30}, 20, true));
    root->addSubview(peerSignInLabel("将获得以下权限：", CGRect{16, 118, width - 32, 24}, 14, false));
    CGFloat top = 146;
    std::vector<std::string> shown;
    for (const auto& permission : permissions_) {
        const std::string text = permissionText(permission);
        // Duplicates are judged by the text shown, not by the permission's name: get_user_info and
        // get_simple_userinfo read the same and give one line. A skipped entry does not move top,
        // so no gap appears.
        if (std::find(shown.begin(), shown.end(), text) != shown.end()) continue;
        shown.push_back(text);
        root->addSubview(peerSignInLabel("· " + text, CGRect{24, top, width - 40, 24}, 14, false));
        top += 28;
    }
    // With two distinct lines, at 146 and 174, top ends at 202, so the account stands at 214 and
    // the approve button at 254. Without permissions they stand at 158 and 198.
    root->addSubview(peerSignInLabel("登录帐号：" + accountName_, CGRect{16, top + 12, width - 32, 24}, 14, false));
    auto approve = peerSignInButton("授权并登录", CGRect{16, top + 52, width - 32, 44});
    approve->setBackgroundColor(UIColor::colorWithRed(0.2, 0.55, 0.95, 1));
    approve->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    approve->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->finish(true);
    }, UIControlEventTouchUpInside);
    root->addSubview(approve);
}

void PeerSignInScreen::finish(bool approved) {
    if (!completion_) return;
    // The completion is moved out and the member cleared before the call, so a second tap or a
    // nested finish finds nothing to call and the choice is reported once.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    completion(approved);
}
