/*
 * Declares a controller that implements the table, text field and text view callbacks itself, so
 * the form's state sits in one object: receiver, balance, widgets and the last message. The amount
 * rule and the wish limit are static functions that take what they need as arguments and can be
 * called without a screen. The receiver and the block come from outside through setters, and other
 * code reads the state through const accessors.
 */
#pragma once
// The red-packet screen: an amount of 魂币 within the balance and the limits,
// a wish, and "塞魂币进红包". After the server takes the packet the sender's
// local type 5 message is stored in the chat database and handed to the
// opener through tapToSendRedPacket (always with true).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/OVBaseViewController.h"
#include "social/redpacket/OVRedPacketSending.h"
#include "uikit/KeyboardManagerSwitch.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"
#include "uikit/UITextFieldDelegate.h"
#include "uikit/UITextViewDelegate.h"

class OVChatMessageEntity;
class OVTextView;
class UIButton;
class UILabel;
class UITableView;
class UITableViewCell;
class UITextField;
class UIView;

class OVRedEnvelopesVC : public OVBaseViewController,
                         public UITableViewDataSource,
                         public UITableViewDelegate,
                         public UITextFieldDelegate,
                         public UITextViewDelegate,
                         public OVRedPacketSending {
public:

    static constexpr std::int64_t kMinAmount = 10;
    static constexpr std::int64_t kMaxAmount = 2000;
    static constexpr std::size_t kWishLimit = 10;
    // Four characters, a comma, four more and an exclamation mark make exactly ten, the whole of
    // kWishLimit, so a longer default would break the screen's own limit.
    static constexpr const char* kDefaultWish = "恭喜发财,大吉大利!";

    // The warning for an amount (empty: none) and whether sending is allowed.
    struct AmountCheck {
        // The two fields are separate because a refusal need not carry a text: a default
        // AmountCheck has no warning and still does not allow sending.
        std::string warning;
        bool enabled = false;
    };
    // Being static, it cannot see soulGold_; the caller passes the balance and has to check again
    // when that changes.
    static AmountCheck checkAmount(std::int64_t amount, std::int64_t soulGold);
    // The wish cut to ten characters, unless an input method is composing.
    static std::string limitedWish(const std::string& text, bool composing);

    OVRedEnvelopesVC();
    ~OVRedEnvelopesVC() override;

    std::int64_t toUid() const { return toUid_; }
    // Only stores the uid, which is 0 until set, so the receiver must be in place before a packet
    // is sent.
    void setToUid(std::int64_t uid) { toUid_ = uid; }
    // One block is kept and a later call replaces it. An unset std::function throws when called,
    // so test it first.
    void setTapToSendRedPacket(TapToSendRedPacket block) override { tapToSendRedPacket_ = std::move(block); }
    // The last packet sent from this screen; null before.
    const Ref<OVChatMessageEntity>& message() const { return message_; }

    std::int64_t soulGold() const { return soulGold_; }
    bool isFirstIn() const { return isFirstIn_; }
    // These accessors return references to the screen's own Refs; copy the Ref to keep a widget
    // beyond the screen's life.
    const Ref<UITextField>& moneyField() const { return moneyField_; }
    const Ref<OVTextView>& wishView() const { return wishView_; }
    const Ref<UILabel>& currentMoney() const { return currentMoney_; }
    const Ref<UILabel>& pushMoneyLabel() const { return pushMoneyLabel_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UIButton>& sendButton() const { return sendButton_; }
    const Ref<UITableView>& tableView() const { return tableView_; }
    bool isTipShown() const { return tipShown_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadUserInfo();
    void valueChanged();
    void isHaveToShowTip(bool show, const std::string& info);
    void pushMoney();
    void tapForQuestions();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;

    // UIKit asks this before the edit is applied: the field still holds the old text, and
    // returning false drops the change.
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    // UIKit calls this after the text has changed, also while an input method is composing, the
    // case that limitedWish takes as its second argument.
    void textViewDidChange(UITextView& textView) override;

private:
    void buildFooter();
    Ref<UITableViewCell> amountCell();
    Ref<UITableViewCell> wishCell();

    std::int64_t toUid_ = 0;
    TapToSendRedPacket tapToSendRedPacket_;
    Ref<OVChatMessageEntity> message_;
    std::int64_t soulGold_ = 0;
    bool isFirstIn_ = true;
    bool tipShown_ = false;
    KeyboardManagerSwitch keyboardSwitch_;
    Ref<UITableView> tableView_;
    Ref<UITextField> moneyField_;
    Ref<OVTextView> wishView_;
    Ref<UIView> moneyView_;
    Ref<UILabel> currentMoney_;
    Ref<UIView> footerView_;
    Ref<UILabel> pushMoneyLabel_;
    Ref<UILabel> tipLabel_;
    Ref<UIButton> sendButton_;
    // Strong references: a cell stored here lives as long as its entry, whatever the table does
    // with it. Look keys up with find, since operator[] on an absent key inserts a null Ref.
    std::map<std::string, Ref<UITableViewCell>> cells_;
};
