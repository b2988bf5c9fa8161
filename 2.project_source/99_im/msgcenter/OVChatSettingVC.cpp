#include "99_im/msgcenter/OVChatSettingVC.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "99_im/OVChatMessageManager.h"
#include "base/OVBaseCell.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "foundation/WholeNumber.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"

OV_REGISTER_CLASS(OVChatSettingVC);

namespace {
OV_JUMP_SCREEN_BUILDER(OVChatSettingVC, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVChatSettingVC>();
    // A uid that is no whole positive number is no peer: the screen blocks
    // and clears nothing.
    const auto uid = str::wholeNumber<std::int64_t>(request.text("uid"), 1, std::numeric_limits<std::int64_t>::max());
    if (uid) screen->setUid(*uid);
    return std::static_pointer_cast<UIViewController>(screen);
});

constexpr NSInteger kChatSettingBlockRow = 0;
constexpr NSInteger kChatSettingClearRow = 1;
}  // namespace

const Ref<UISwitch>& OVChatSettingVC::chatSwitch() {
    if (!chatSwitch_) {
        chatSwitch_ = New<UISwitch>();
        chatSwitch_->setAccessibilityIdentifier("chat-setting-block");
        chatSwitch_->setAccessibilityLabel("屏蔽");
        Weak<OVChatSettingVC> weak = selfRef<OVChatSettingVC>();
        chatSwitch_->addTarget(
            Weak<NSObject>(selfRef<NSObject>()),
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->chatSwitchAction();
            },
            UIControlEventValueChanged);
    }
    return chatSwitch_;
}

void OVChatSettingVC::viewDidLoad() {
    setUseGroupStyleTable(true);
    OVBaseMoreViewController::viewDidLoad();
    setTitle("聊天设置");
    tableView()->reloadData();
    queryIfBlockThisUser();
}

NSInteger OVChatSettingVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVChatSettingVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 2; }

Ref<UITableViewCell> OVChatSettingVC::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto cell = New<OVBaseCell>(UITableViewCellStyle::Default, "cell");
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    if (indexPath.row() == kChatSettingBlockRow) {
        cell->textLabel()->setText("屏蔽");
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setAccessoryView(chatSwitch());
        cell->hidenBottomLine(false);
        cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    } else {
        cell->textLabel()->setText("清空聊天记录");
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        cell->setAccessibilityIdentifier("chat-setting-clear");
    }
    return cell;
}

void OVChatSettingVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() != kChatSettingClearRow) return;
    auto sheet = New<UIActionSheet>("", Weak<UIActionSheetDelegate>(selfRef<OVChatSettingVC>()), "取消", "清空聊天记录",
                                    std::vector<std::string>{});
    sheet->showInView(view());
}

void OVChatSettingVC::actionSheetClickedButtonAtIndex(UIActionSheet&, std::size_t buttonIndex) {
    if (buttonIndex == 0 && uid_ != 0) clearHistory();
}

void OVChatSettingVC::clearHistory() {
    Weak<OVChatSettingVC> weak = selfRef<OVChatSettingVC>();
    // The toast tells what the store did, not what was asked.
    OVChatMessageManager::instance()->deleteChatHistoryForSessionId(std::to_string(uid_), false, [weak](bool ok) {
        OVHudUtil::showText(ok ? "清除成功" : "清除失败");
        auto self = weak.lock();
        if (!ok || !self || !self->clearChatCompelete_) return;
        auto block = self->clearChatCompelete_;
        block();
    });
}

void OVChatSettingVC::chatSwitchAction() {
    if (chatSwitch()->isOn()) {
        blockThisUser();
    } else {
        unBlockThisUser();
    }
}

void OVChatSettingVC::blockThisUser() { changeBlock(true); }

void OVChatSettingVC::unBlockThisUser() { changeBlock(false); }

void OVChatSettingVC::changeBlock(bool block) {
    ProgressHUD::showHUDAddedTo(view(), true);
    // The answer holds the screen: it still sets the switch after the user left.
    auto self = selfRef<OVChatSettingVC>();
    auto answered = [self, block](bool ok) {
        ProgressHUD::hideHUDForView(self->view(), true);
        if (ok) {
            ProgressHUD_OVAdd::showSuccess(block ? "屏蔽成功" : "解除屏蔽成功", self->view());
        } else {
            ProgressHUD_OVAdd::showError("操作失败", self->view());
        }
        // A refused change puts the switch back.
        self->chatSwitch()->setOn(ok == block, false);
    };
    auto failed = [self, block] {
        ProgressHUD::hideHUDForView(self->view(), true);
        ProgressHUD_OVAdd::showError("请求失败", self->view());
        self->chatSwitch()->setOn(!block, false);
    };
    if (block) {
        OVMatchApiClient::setBlackForUid(uid_, answered, failed);
    } else {
        OVMatchApiClient::unSetBlackForUid(uid_, answered, failed);
    }
}

void OVChatSettingVC::queryIfBlockThisUser() {
    ProgressHUD::showHUDAddedTo(view(), true);
    auto self = selfRef<OVChatSettingVC>();
    OVMatchApiClient::queryBlackStatusForUid(
        uid_,
        [self](bool blocked) {
            ProgressHUD::hideHUDForView(self->view(), true);
            self->chatSwitch()->setOn(blocked, true);
        },
        [self] {
            ProgressHUD::hideHUDForView(self->view(), true);
            ProgressHUD_OVAdd::showError("请求屏蔽状态失败", self->view());
        });
}
