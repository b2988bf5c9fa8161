/*
 * Lets the user put an amount and a wish into a red packet for one uid and send it. viewDidLoad
 * creates the input controls once, the table's two cells merely host them, and the footer holds
 * the large amount and the send button. loadUserInfo brings the balance, and each edit of the
 * amount is then checked against it, which switches the button and slides a warning strip in or
 * out. Sending makes an id, calls the server and, once accepted, stores a chat message locally and
 * hands it to the screen's callback. Input is not checked until the first balance answer has
 * arrived.
 */
#include "social/redpacket/OVRedEnvelopesVC.h"

#include <algorithm>

#include "session/OVAppConstant.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/Log.h"
#include "editor/poll/OVValidityDateInputView.h"
#include "esports/api/OVMatchApiClient.h"
#include "foundation/NSDate.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "list/OVRefreshHeader.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/redpacket/OVRedPacketMessages.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"
#include "widgets/OVTextView.h"

namespace {

OV_JUMP_SCREEN_BUILDER(OVRedEnvelopesVC, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVRedEnvelopesVC>();
    screen->setToUid(request.integer("toUid"));
    return screen;
});

Ref<UIColor> redEnvelopeHex(const char* hex) { return UIColor_HexString::colorWithHexString(hex); }

Ref<UILabel> redEnvelopeLabel(const std::string& text, CGFloat size, const char* hex) {
    auto label = New<UILabel>();
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(redEnvelopeHex(hex));
    return label;
}

}  // namespace

OVRedEnvelopesVC::OVRedEnvelopesVC() = default;
OVRedEnvelopesVC::~OVRedEnvelopesVC() = default;

// The first matching rule wins, and the balance comes first. With the limits the texts name, a
// balance of 500 gives "魂币不足" for 3000 as well as for 600; with a balance of 5000, 2001 is over
// the cap, 5 is too small and 10 may be sent. Zero, as in an empty field, gives no warning but
// cannot be sent either.
OVRedEnvelopesVC::AmountCheck OVRedEnvelopesVC::checkAmount(std::int64_t amount, std::int64_t soulGold) {
    if (amount > soulGold) return {"魂币不足", false};
    if (amount > kMaxAmount) return {"单个红包金额不能超过2000魂币", false};
    if (amount >= 1 && amount < kMinAmount) return {"单个红包金额不少于10魂币", false};
    if (amount >= kMinAmount) return {"", true};
    return {"", false};
}

std::string OVRedEnvelopesVC::limitedWish(const std::string& text, bool composing) {
    // While an input method is still composing, the text is provisional and cutting it would
    // disturb the input, so the limit waits until the composition ends.
    if (composing || str::utf16Length(text) <= kWishLimit) return text;
    // Whole characters only: an emoji (two UTF-16 units) is never split.
    std::size_t units = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        // The lead byte of a UTF-8 character tells its length. "中" starts with 0xE4, so it takes 3
        // bytes and one UTF-16 unit; "😀" starts with 0xF0, so it takes 4 bytes and two units.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = bytes == 4 ? 2 : 1;
        // Stops before a character that would not fit. With one unit left, an emoji of two ends
        // the loop, and the result is one unit shorter than the limit.
        if (units + width > kWishLimit) break;
        units += width;
        end += bytes;
    }
    // `end` stands on a character boundary after every step, so the cut never leaves half a UTF-8
    // sequence.
    return text.substr(0, end);
}

void OVRedEnvelopesVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("魂币红包");
    view()->setBackgroundColor(redEnvelopeHex("e2e2e2"));

    tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(redEnvelopeHex("e2e2e2"));
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    auto self = selfRef<OVRedEnvelopesVC>();
    // The screen owns the table, so the table refers back to it only weakly; a strong reference
    // here would form a cycle.
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    view()->addSubview(tableView_);
    tableView_->setFrame(view()->bounds());
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

    const Weak<OVRedEnvelopesVC> weak = weakSelf<OVRedEnvelopesVC>();
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        UIImage_Orvyn::ovImageNamed("red_packet_questions.png"), UIBarButtonItemStyle::Plain, weak,
        [weak](UIBarButtonItem&) {
            if (auto screen = weak.lock()) screen->tapForQuestions();
        }));
    navigationItem()->rightBarButtonItem()->setAccessibilityLabel("红包说明");
    auto header = OVRefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto screen = weak.lock()) screen->loadUserInfo();
    });
    header->setBackgroundColor(UIColor::clearColor());
    UIScrollView_Refresh::setHeader(*tableView_, header);

    // Sits above the table and shows when the table moves down.
    tipLabel_ = redEnvelopeLabel("单个红包金额不能超过2000魂币", 13, "ffffff");
    tipLabel_->setTextAlignment(NSTextAlignment::Center);
    tipLabel_->setBackgroundColor(UIColor::redColor());
    // Index 0 puts the strip behind the table, which covers it wherever the two overlap.
    view()->insertSubview(tipLabel_, 0);
    // Starts just above the visible area, from -30 to 0; isHaveToShowTip moves it down to 0 while
    // the table makes room.
    tipLabel_->setFrame(CGRect(0, -30, view()->bounds().size.width, 30));

    moneyField_ = New<UITextField>();
    moneyField_->setTextAlignment(NSTextAlignment::Right);
    moneyField_->setFont(UIFont::systemFontOfSize(14));
    moneyField_->setTextColor(redEnvelopeHex("999999"));
    moneyField_->setKeyboardType(UIKeyboardType::NumberPad);
    moneyField_->setPlaceholder("请输入魂币金额");
    moneyField_->setAccessibilityLabel("单个金额");
    moneyField_->setDelegate(Weak<UITextFieldDelegate>(self));
    // Covers the start and the end of editing as well as each change, so valueChanged also runs
    // when the field gains or loses focus and must cope with an unchanged text.
    moneyField_->addTarget(
        self, [weak](UIControl&, UIEvent*) {
            if (auto screen = weak.lock()) screen->valueChanged();
        },
        UIControlEventAllEditingEvents);

    wishView_ = New<OVTextView>();
    wishView_->setFont(UIFont::systemFontOfSize(14));
    wishView_->setTextColor(redEnvelopeHex("999999"));
    wishView_->setPlaceholder(kDefaultWish);
    wishView_->textInputTraits().returnKeyType = UIReturnKeyType::Done;
    wishView_->setAccessibilityLabel("留言");
    wishView_->setTextViewDelegate(Weak<UITextViewDelegate>(self));

    // Serves as the header of the second section; its height of 45 matches the one returned in
    // tableViewHeightForHeaderInSection.
    moneyView_ = New<UIView>(CGRect(0, 0, view()->bounds().size.width, 45));
    moneyView_->setBackgroundColor(redEnvelopeHex("e2e2e2"));
    auto usable = redEnvelopeLabel("可用魂币:", 13, "666666");
    currentMoney_ = redEnvelopeLabel("", 14, "36a6fa");
    moneyView_->addSubview(usable);
    moneyView_->addSubview(currentMoney_);
    makeConstraints(usable, [&](ConstraintMaker& make) {
        make.left().equalTo(16);
        make.centerY().equalTo(moneyView_);
    });
    makeConstraints(currentMoney_, [&](ConstraintMaker& make) {
        make.left().equalTo(usable->layoutRight()).offset(4);
        make.centerY().equalTo(moneyView_);
    });

    // Built before the field is focused below: focusing is an editing event, and valueChanged
    // writes to the label and the button created here.
    buildFooter();
    tableView_->setTableFooterView(footerView_);

    moneyField_->becomeFirstResponder();
    // While set, valueChanged returns at once, since no balance is known to check against. The
    // first answer to the request below clears it, whether it brings a balance or fails.
    isFirstIn_ = true;
    loadUserInfo();
}

void OVRedEnvelopesVC::buildFooter() {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    footerView_ = New<UIView>(CGRect(0, 0, width, 277));
    footerView_->setBackgroundColor(redEnvelopeHex("e2e2e2"));

    pushMoneyLabel_ = New<UILabel>();
    pushMoneyLabel_->setFont(UIFont::fontWithName("Helvetica-Bold", 38));
    pushMoneyLabel_->setTextColor(UIColor::blackColor());
    pushMoneyLabel_->setText("0");
    footerView_->addSubview(pushMoneyLabel_);
    makeConstraints(pushMoneyLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(footerView_);
        make.top().equalTo(10);
    });
    auto coin = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_hun_bi"));
    footerView_->addSubview(coin);
    makeConstraints(coin, [&](ConstraintMaker& make) {
        // Follows the right edge of the number, so the coin keeps its distance however many digits
        // are typed.
        make.left().equalTo(pushMoneyLabel_->layoutRight()).offset(2);
        make.bottom().equalTo(pushMoneyLabel_->layoutBottom()).offset(-8);
        make.size().equalTo(CGSize{20, 18});
    });

    sendButton_ = New<UIButton>();
    sendButton_->setTitle("塞魂币进红包", UIControlStateNormal);
    sendButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    sendButton_->setTintColor(UIColor::whiteColor());
    // One background for each state lets setEnabled alone switch the look: red when the packet can
    // be sent, grey when it cannot.
    sendButton_->setBackgroundImage(UIImage_OVTinted::createImageWithColor(redEnvelopeHex("e64340")),
                                    UIControlStateNormal);
    sendButton_->setBackgroundImage(UIImage_OVTinted::createImageWithColor(redEnvelopeHex("cccccc")),
                                    UIControlStateDisabled);
    sendButton_->layer()->setCornerRadius(5);
    sendButton_->setClipsToBounds(true);
    // The field starts out empty; valueChanged enables the button once an amount passes the check.
    sendButton_->setEnabled(false);
    const Weak<OVRedEnvelopesVC> weak = weakSelf<OVRedEnvelopesVC>();
    sendButton_->addTarget(
        selfRef<OVRedEnvelopesVC>(), [weak](UIControl&, UIEvent*) {
            if (auto screen = weak.lock()) screen->pushMoney();
        },
        UIControlEventTouchUpInside);
    footerView_->addSubview(sendButton_);
    makeConstraints(sendButton_, [&](ConstraintMaker& make) {
        make.top().equalTo(55);
        make.left().equalTo(16);
        make.right().equalTo(-16);
        make.height().equalTo(42);
    });

    auto refund = redEnvelopeLabel("未领取的红包,将于24小时之后发起退款", 13, "cea56f");
    footerView_->addSubview(refund);
    makeConstraints(refund, [&](ConstraintMaker& make) {
        make.centerX().equalTo(footerView_);
        make.top().equalTo(sendButton_->layoutBottom()).offset(8);
    });
    auto tips = redEnvelopeLabel("提示:\n1、魂币最低红包为10魂币，单笔上限2000；当日总限额20000魂币.", 13, "999999");
    tips->setNumberOfLines(0);
    footerView_->addSubview(tips);
    makeConstraints(tips, [&](ConstraintMaker& make) {
        make.top().equalTo(sendButton_->layoutBottom()).offset(50);
        make.left().equalTo(16);
        make.right().equalTo(-16);
    });
}

void OVRedEnvelopesVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Paired with restore() in viewWillDisappear, so the switch is held only while this screen is
    // showing.
    keyboardSwitch_.turnOn();
}

void OVRedEnvelopesVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboardSwitch_.restore();
    // Ends any editing, so the keyboard does not stay up over the next screen.
    view()->endEditing(true);
}

void OVRedEnvelopesVC::loadUserInfo() {
    auto data = OVPostApiData::sharedInstance();
    // Without an esports login no request is made. Only the spinner of a pull is ended, and
    // isFirstIn_ keeps its value, so the button is not enabled.
    if (!data->isEsportPossLogin()) {
        if (tableView_) {
            if (auto header = UIScrollView_Refresh::header(*tableView_)) header->endRefreshing();
        }
        return;
    }
    const Weak<OVRedEnvelopesVC> weak = weakSelf<OVRedEnvelopesVC>();
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
            if (rsp && rsp->isGood() && rsp->data && rsp->data->user) {
                // The shared account is renewed too, so a later request that fails can fall back
                // on this balance.
                OVPostApiData::sharedInstance()->setEsportUserInfo(rsp->data->user);
                self->soulGold_ = rsp->data->user->soulGold;
                if (self->isFirstIn_) {
                    self->currentMoney_->setText(std::to_string(self->soulGold_));
                    // From here on valueChanged reacts to edits.
                    self->isFirstIn_ = false;
                }
            }
            if (auto header = UIScrollView_Refresh::header(*self->tableView_)) header->endRefreshing();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            if (auto header = UIScrollView_Refresh::header(*self->tableView_)) header->endRefreshing();
            const auto& cached = OVPostApiData::sharedInstance()->esportUserInfo();
            // Falls back to the last known account. Without one the balance counts as 0, and every
            // amount above 0 is then turned down with "魂币不足".
            self->soulGold_ = cached ? cached->soulGold : 0;
            if (self->isFirstIn_) {
                self->currentMoney_->setText(std::to_string(self->soulGold_));
                self->isFirstIn_ = false;
            }
            OVHudUtil::alert("请求魂币余额失败!");
        });
}

// Mirrors the typed amount into the large label and applies checkAmount. With a balance of 30,
// typing 50 shows 50, slides in "魂币不足" and disables the button; clearing the field shows 0, hides
// the strip and still leaves the button disabled.
void OVRedEnvelopesVC::valueChanged() {
    if (isFirstIn_) return;
    const std::string text = moneyField_->text();
    const std::int64_t amount = str::integerValue(text);
    pushMoneyLabel_->setText(amount > 0 ? text : "0");
    const auto check = checkAmount(amount, soulGold_);
    if (!check.warning.empty()) {
        isHaveToShowTip(true, check.warning);
    } else {
        isHaveToShowTip(false, "");
        if (amount <= 0) pushMoneyLabel_->setText("0");
    }
    // Has to come after isHaveToShowTip, which sets the button from the strip alone: for an amount
    // of 0 there is no warning, so it would leave the button enabled.
    sendButton_->setEnabled(check.enabled);
}

// Moves the table and the warning strip together over one second; the button is switched at once
// and does not wait for the animation.
void OVRedEnvelopesVC::isHaveToShowTip(bool show, const std::string& info) {
    tipLabel_->setText(info);
    tipShown_ = show;
    const Weak<OVRedEnvelopesVC> weak = weakSelf<OVRedEnvelopesVC>();
    UIView::animateWithDuration(
        1.0,
        [weak, show] {
            auto self = weak.lock();
            if (!self) return;
            auto frame = self->tableView_->frame();
            const CGFloat top = show ? 30 : 0;
            // Keeps the table's bottom edge in place. From y 0 and height 600, showing gives 600 +
            // 0 - 30 = 570 at y 30; hiding gives 570 + 30 - 0 = 600 at y 0. A repeated call with
            // the same `show` changes nothing, so every keystroke may call this.
            frame.size.height += frame.origin.y - top;
            frame.origin.y = top;
            self->tableView_->setFrame(frame);
            self->tipLabel_->setFrame(CGRect(0, top - 30, self->view()->bounds().size.width, 30));
        },
        nullptr);
    sendButton_->setEnabled(!show);
}

// Reads the form, makes the packet's id and sends it. Three endings are possible: accepted,
// refused with the server's text, or failed. Each of them removes the HUD, and only the first
// creates a message.
void OVRedEnvelopesVC::pushMoney() {
    view()->endEditing(true);
    ProgressHUD::showHUDAddedTo(view(), true);
    std::string wish = wishView_->text();
    // The default wish is also the field's placeholder, so an untouched field sends exactly what
    // the user saw in it.
    if (wish.empty()) wish = kDefaultWish;
    const std::int64_t amount = str::integerValue(moneyField_->text());
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    const std::int64_t fromUid = user ? user->uid : 0;
    // The id takes the seconds of now (the token is the server's, opaque here).
    const auto seconds = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    // The same id goes to the server and into the chat message, which ties the message to its
    // packet. Since the time is part of the input, an equal amount to the same person a second
    // later is made from different values.
    const std::string md5 = OVRedPacketMessages::redPacketId(fromUid, toUid_, amount, seconds);
    // Copied so that the reply describes the packet that was sent, even if toUid_ is set anew in
    // the meantime.
    const std::int64_t toUid = toUid_;
    // The send holds the screen until its answer.
    auto self = selfRef<OVRedEnvelopesVC>();
    // The client escapes the wish for the GraphQL text.
    OVMatchApiClient::sendRedPacketToUid(
        toUid, wish, md5, amount,
        [self, toUid, md5, amount, wish](bool accepted, const std::optional<std::string>& msg) {
            ProgressHUD::hideHUDForView(self->view(), true);
            if (!accepted) {
                // A refusal leaves the form as it is, so the user can correct it and send again; a
                // reply without a text shows an empty alert.
                OVHudUtil::alert(msg.value_or(""));
                return;
            }
            self->message_ = OVRedPacketMessages::sentPacketMessage(toUid, md5, amount, wish);
            auto db = OVChatDatabaseUtil::instance();
            // Storing is secondary: without a database it is skipped, and a storage error is only
            // logged, because the server has already accepted the packet.
            if (db) {
                // The wish stays out of the log.
                db->insertMessages({self->message_}, [] {}, [](const std::string& error) {
                    Log::warning("redpacket", "the sent packet was not stored: " + error);
                });
                db->insertRecentMessage({self->message_}, [] {}, [](const std::string& error) {
                    Log::warning("redpacket", "the sent packet's conversation was not stored: " + error);
                });
            }
            // Runs after acceptance whether or not the message could be stored; it does not wait
            // for the inserts to report back.
            if (self->tapToSendRedPacket_) self->tapToSendRedPacket_(self->message_, true);
        },
        [self] {
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::alert("发送失败,请检查重发!");
        });
}

void OVRedEnvelopesVC::tapForQuestions() {
    OVJumpScreenRequest request{"OVPersonalCenterViewController", {{"htmlStr", kRedPacketHelpUrl()}}, {}, {}};
    auto screen = OVAppInnerJumpHelper::screenFor(request);
    if (!screen) return;
    // Set before the push, because the navigation controller reads it while pushing.
    screen->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// Each input has a section of its own, so the section headers can supply the gap above the amount
// and the balance line above the wish.
NSInteger OVRedEnvelopesVC::numberOfSectionsInTableView(UITableView&) { return 2; }
NSInteger OVRedEnvelopesVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

std::optional<CGFloat> OVRedEnvelopesVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section() == 0 ? 45 : 80;
}

std::optional<CGFloat> OVRedEnvelopesVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 20 : 45;
}

Ref<UIView> OVRedEnvelopesVC::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section == 1) return moneyView_;
    auto empty = New<UIView>(CGRect(0, 0, view()->bounds().size.width, 20));
    empty->setBackgroundColor(redEnvelopeHex("e2e2e2"));
    return empty;
}

// Cells are kept by position, "cell00" and "cell10", instead of going through the table's reuse
// queue: each holds the screen's single text field or text view, and what was typed survives a
// reload.
Ref<UITableViewCell> OVRedEnvelopesVC::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const std::string key = "cell" + std::to_string(indexPath.section()) + std::to_string(indexPath.row());
    // A reference into the map: the first lookup inserts a null entry, which the next line fills
    // in place.
    auto& cell = cells_[key];
    if (!cell) cell = indexPath.section() == 0 ? amountCell() : wishCell();
    return cell;
}

Ref<UITableViewCell> OVRedEnvelopesVC::amountCell() {
    auto cell = New<UITableViewCell>(UITableViewCellStyle::Default, "cell00");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::whiteColor());
    auto title = redEnvelopeLabel("单个金额", 15, "333333");
    auto unit = redEnvelopeLabel("魂币", 14, "999999");
    auto content = cell->contentView();
    content->addSubview(title);
    content->addSubview(moneyField_);
    content->addSubview(unit);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(16);
        make.centerY().equalTo(content);
        make.width().equalTo(80);
    });
    makeConstraints(unit, [&](ConstraintMaker& make) {
        make.right().equalTo(-10);
        make.centerY().equalTo(content);
        make.width().equalTo(30);
    });
    // The field takes what the two fixed widths leave. In a cell 375 wide the title ends at 96 and
    // the unit starts at 335, so the field runs from 106 to 330.
    makeConstraints(moneyField_, [&](ConstraintMaker& make) {
        make.left().equalTo(title->layoutRight()).offset(10);
        make.right().equalTo(unit->layoutLeft()).offset(-5);
        make.top().bottom().equalTo(content);
    });
    return cell;
}

Ref<UITableViewCell> OVRedEnvelopesVC::wishCell() {
    auto cell = New<UITableViewCell>(UITableViewCellStyle::Default, "cell10");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::whiteColor());
    auto title = redEnvelopeLabel("留言", 15, "333333");
    auto content = cell->contentView();
    content->addSubview(title);
    content->addSubview(wishView_);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(16);
        make.top().equalTo(8);
    });
    // Pinned at the top to the title and at the bottom to the cell, so the text view's height
    // follows from the row height of 80.
    makeConstraints(wishView_, [&](ConstraintMaker& make) {
        make.left().equalTo(12);
        make.right().equalTo(-16);
        make.top().equalTo(title->layoutBottom()).offset(2);
        make.bottom().equalTo(-4);
    });
    return cell;
}

bool OVRedEnvelopesVC::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                              const std::string& replacement) {
    const std::string before = textField.text();
    const bool allowed = OVValidityDateInputView::limitNumberShouldChangeCharactersInRange(textField, range, replacement,
                                                                                          4, false, false, 0);
    // A dropped leading zero puts the rest in the field: check that amount.
    if (!allowed && textField.text() != before) valueChanged();
    return allowed;
}

bool OVRedEnvelopesVC::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

bool OVRedEnvelopesVC::textViewShouldChangeTextInRange(UITextView& textView, NSRange, const std::string& text) {
    // The return key is labelled as done, so a lone line break closes the keyboard and is not
    // inserted.
    if (text == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

void OVRedEnvelopesVC::textViewDidChange(UITextView& textView) {
    // Marked text means that an input method is still composing; limitedWish then returns the text
    // unchanged.
    const std::string limited = limitedWish(textView.text(), textView.markedTextRange().has_value());
    // Written back only when something was cut, so ordinary typing does not set the text again.
    if (limited != textView.text()) wishView_->setText(limited);
}
