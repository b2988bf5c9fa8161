/*
 * Keeps one bit mask of signed days per month in signInfoDic_ and draws the calendar's ticks from
 * it. querySignInfo fetches a month, takeSignInfo stores it, and a calendar reload then asks
 * calendarImageForDate for each day's picture. Turning to a month with no stored mask starts its
 * query. The button sends the sign-in request, and handleSignAnswer turns the reply into a
 * message, a fresh query of the current month and a call of signSuccessBlock, through which the
 * owner can close the page.
 */
#include "personal/sign/OVPersonalSignViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostNotifyManager.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "session/OVSession.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

namespace {

// Answer code that handleSignAnswer treats as success without a new reward: the day had been
// signed before.
constexpr std::int64_t kSignAlreadyCode = 10060;

// This text is both the query parameter and the key of signInfoDic_, so its format must match what
// isSignMonthText accepts.
std::string signMonthText(const NSDate& date) { return NSDateFormatter("yyyy-MM").stringFromDate(date); }

// "yyyy-MM" with a real month, nothing else.
bool isSignMonthText(const std::string& text) {
    // The length test comes first, which makes reading text[4] valid for short strings.
    if (text.size() != 7 || text[4] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && (text[i] < '0' || text[i] > '9')) return false;
    }
    // The part after the dash is the month: "2024-07" gives 7 and passes, while "2024-13" and
    // "2024-00" are refused.
    const auto month = str::integerValue(text.substr(5));
    return month >= 1 && month <= 12;
}

// The mask: an unsigned integer, or 0.
std::uint64_t signMaskOf(const Value* mask) {
    if (!mask) return 0;
    if (mask->is_number_unsigned()) return mask->get<std::uint64_t>();
    // A signed integer is accepted only from 0 upwards, because a negative one would convert to a
    // mask with many bits set. Missing values, fractions and strings also end as 0, meaning no
    // signed days.
    if (mask->is_number_integer() && mask->get<std::int64_t>() >= 0) return mask->get<std::uint64_t>();
    return 0;
}

// Host for messages that must outlast the page: those shown in view() disappear with it when
// signSuccessBlock closes the popup.
Ref<UIView> signKeyWindowView() {
    return std::static_pointer_cast<UIView>(UIApplication::sharedApplication()->keyWindow());
}

}  // namespace

OVPersonalSignViewController::~OVPersonalSignViewController() { signSuccessBlock = nullptr; }

const Ref<CalendarView>& OVPersonalSignViewController::calendar() {
    if (!calendar_) {
        calendar_ = New<CalendarView>(CGRect());
        calendar_->setDataSource(weakSelf<OVPersonalSignViewController>());
        calendar_->setDelegate(weakSelf<OVPersonalSignViewController>());
        // Days cannot be picked; the calendar only displays, and signing goes through the button.
        calendar_->setAllowsSelection(false);
        calendar_->setBackgroundColor(UIColor::whiteColor());
        auto& look = calendar_->appearance();
        look.headerTitleTextSize = 18;
        look.titleTextSize = 13;
        look.headerTitleColor = UIColor_HexString::colorWithHexString("0x666666");
        look.weekdayTextColor = UIColor_HexString::colorWithHexString("0x666666");
        look.titleDefaultColor = UIColor_HexString::colorWithHexString("0x666666");
        look.titleWeekendColor = UIColor::orangeColor();
        look.titlePlaceholderColor = UIColor_HexString::colorWithHexString("0xc2c2c2");
        look.titleTodayColor = UIColor_HexString::colorWithHexString("0xff6600");
        // Comes last, so that the data source and the colours are in place when the days are
        // built.
        calendar_->reloadData();
    }
    return calendar_;
}

const Ref<UIButton>& OVPersonalSignViewController::signbtn() {
    if (!signbtn_) {
        signbtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        signbtn_->setTitle("   今日签到", UIControlStateNormal);
        signbtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        signbtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        signbtn_->setImage(UIImage_Orvyn::ovImageNamed("sign_btn_icon"), UIControlStateNormal);
        signbtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x4487c2"));
        signbtn_->layer()->setCornerRadius(5);
        const Weak<OVPersonalSignViewController> weak = weakSelf<OVPersonalSignViewController>();
        signbtn_->addTarget(
            selfRef<OVPersonalSignViewController>(),
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->clickSignBtn();
            },
            UIControlEventTouchUpInside);
    }
    return signbtn_;
}

void OVPersonalSignViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("签到");
    const auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    // calendar() creates the view on first use, so it has to run before calendar_ is used directly
    // below. The button follows because its top hangs on the calendar's bottom.
    root->addSubview(calendar());
    makeConstraints(calendar_, [&](ConstraintMaker& make) {
        make.top().equalTo(root);
        make.left().equalTo(root).offset(10);
        make.right().equalTo(root).offset(-10);
        make.height().equalTo(320);
    });
    root->addSubview(signbtn());
    makeConstraints(signbtn_, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(50);
        make.right().equalTo(root).offset(-50);
        make.height().equalTo(42);
        make.top().equalTo(calendar_->layoutBottom()).offset(20);
    });
    // Fetches the current month at once, so today's state is known without a page turn.
    querySignInfo(NSDate::now());
}

bool OVPersonalSignViewController::takeSignInfo(const Value& answer) {
    const auto* month = objectAtKeyPath(answer, "data.signdate");
    // The key comes from the answer, not from the requested date, so it is validated before it
    // enters the map.
    if (!month || !month->is_string() || !isSignMonthText(month->get<std::string>())) return false;
    const std::string key = month->get<std::string>();
    // A repeated month overwrites its old mask. Missing detail still stores 0, which marks the
    // month as loaded and stops calendarCurrentPageDidChange from asking again.
    signInfoDic_[key] = signMaskOf(objectAtKeyPath(answer, "data.detail"));
    return true;
}

void OVPersonalSignViewController::querySignInfo(const NSDate& date) {
    // The strong reference keeps the page alive until the reply. After a sign-in the popup closes
    // while this query is still running, and the reply must still be able to update the session.
    const Ref<OVPersonalSignViewController> self = selfRef<OVPersonalSignViewController>();
    OVPostApiClient::querySignInDataWithDate(
        signMonthText(date),
        [self, date](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            const auto object = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!object || !object->value.is_object()) return;
            const auto* code = objectForKey(object->value, "code");
            // A missing code counts as -1 and so as a failure; the month then stays unstored and
            // can be asked for again.
            if (!code || integerValue(code, -1) != 0) return;
            if (!self->takeSignInfo(object->value)) return;
            if (self->calendar_) self->calendar_->reloadData();
            const auto now = NSDate::now();
            // Only an answer for the current month may mark today as signed; paging through other
            // months leaves the session alone.
            if (signMonthText(date) == signMonthText(now) && self->isSignedDate(now)) {
                OVSession::sharedInstance()->setTodayAlreadySign();
            }
        },
        nullptr);
}

bool OVPersonalSignViewController::isSignedDate(const NSDate& date) const {
    const auto it = signInfoDic_.find(signMonthText(date));
    if (it == signInfoDic_.end()) return false;
    const int day = NSCalendar().components(date).day;
    // Day d is bit d - 1: a mask of 5, binary 101, ticks days 1 and 3. The range check keeps the
    // shift between 0 and 63, since shifting a 64-bit value further is undefined.
    return day >= 1 && day <= 64 && ((it->second >> (day - 1)) & 1u) != 0;
}

Ref<UIImage> OVPersonalSignViewController::calendarImageForDate(CalendarView&, const NSDate& date) {
    return isSignedDate(date) ? UIImage_Orvyn::ovImageNamed(kCheckmarkImage) : nullptr;
}

void OVPersonalSignViewController::calendarCurrentPageDidChange(CalendarView& calendar) {
    const auto page = calendar.currentPage();
    // A month whose query failed has no entry, so turning back to it tries again.
    if (signInfoDic_.count(signMonthText(page)) == 0) querySignInfo(page);
}

void OVPersonalSignViewController::clickSignBtn() {
    eventSign();
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    ProgressHUD_OVAdd::showMessag("正在签到", view());
    const Weak<OVPersonalSignViewController> weak = weakSelf<OVPersonalSignViewController>();
    OVPostApiClient::signInWithBlockSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The progress display goes first; hiding all of them after handleSignAnswer would
            // also remove the message it puts on the same view.
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            const auto object = std::dynamic_pointer_cast<ValueObject>(reply);
            self->handleSignAnswer(object && object->value.is_object() ? &object->value : nullptr);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) ProgressHUD::hideAllHUDsForView(self->view(), true);
            // Placed on the key window, so the failure is reported even if the page has gone
            // meanwhile.
            ProgressHUD_OVAdd::showError("签到失败", signKeyWindowView());
        });
}

void OVPersonalSignViewController::handleSignAnswer(const Value* answer) {
    if (!answer) return;
    const auto* codeValue = objectForKey(*answer, "code");
    // An answer without a code becomes -1 and takes the failure branch below.
    const std::int64_t code = codeValue ? integerValue(codeValue, -1) : -1;
    if (code == kSignAlreadyCode) {
        ProgressHUD_OVAdd::showSuccess("今天已签到", view());
        OVSession::sharedInstance()->setTodayAlreadySign();
        if (signSuccessBlock) signSuccessBlock();
        return;
    }
    if (code != 0) {
        // Shown on the page itself, which stays open after a failure so that the user can try
        // again.
        ProgressHUD_OVAdd::showError("签到失败", view());
        return;
    }
    if (const auto* data = objectForKey(*answer, "data")) {
        OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(*data));
    }
    const auto* extra = objectAtKeyPath(*answer, "data.extraMessage");
    // A text from the server takes precedence over the locally built reward message.
    if (extra && extra->is_string() && !extra->get<std::string>().empty()) {
        ProgressHUD_OVAdd::showDetailSuccess(extra->get<std::string>(), signKeyWindowView());
    } else {
        const auto reward = integerValue(objectAtKeyPath(*answer, "data.signReward"));
        // A reward of 5 reads "签到成功,获得5积分"; with 0 or less the points are left out.
        ProgressHUD_OVAdd::showSuccess(
            reward > 0 ? "签到成功,获得" + std::to_string(reward) + "积分" : std::string("签到成功"), signKeyWindowView());
    }
    // Today's stored mask is now out of date. The new answer brings the tick and also sets the
    // session's signed-today mark.
    querySignInfo(NSDate::now());
    // Called last, because the block may close the popup that holds this page.
    if (signSuccessBlock) signSuccessBlock();
}
