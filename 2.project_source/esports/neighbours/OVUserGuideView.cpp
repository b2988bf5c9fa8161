/*
 * Covers the screen with a dimmed guide and remembers for each guide type the version last shown.
 * A caller asks shouldShowGuideWithType first, since show does not check again. show adds the
 * layer to the key window and writes the version to the user defaults; a tap leads to dismiss,
 * which takes the layer away.
 */
#include "esports/neighbours/OVUserGuideView.h"

#include <string>

#include "core/Value.h"
#include "esports/guess/OVGuessUserGuideView.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

namespace {
// The stored dictionary has text keys, so type 1 is kept under "1". Reading and writing both build
// the key here and must go on doing so, or a shown guide would not be found again.
std::string userGuideTypeKey(std::int64_t type) { return std::to_string(type); }
}  // namespace

OVUserGuideView::OVUserGuideView(std::int64_t type, Ref<UIView> focusView)
    : OVView(UIScreen::mainScreen()->bounds()), type_(type), focusView_(std::move(focusView)) {}

bool OVUserGuideView::shouldShowGuideWithType(std::int64_t type) {
    const Value shown = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kShownVersionsKey);
    const auto it = shown.is_object() ? shown.find(userGuideTypeKey(type)) : shown.end();
    // No dictionary, no entry for the type and an entry that is not an integer all count as not
    // shown yet. With kGuideVersion at 1, a stored 1 gives 1 < 1, so the guide stays away; at 2 it
    // would show again.
    if (!shown.is_object() || it == shown.end() || !it->is_number_integer()) return true;
    return it->get<std::int64_t>() < kGuideVersion;
}

void OVUserGuideView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
    tipLabel_ = New<UILabel>();
    tipLabel_->setText(type_ == kBetDetail ? "选择竞猜项，填写数量即可参与竞猜" : "左右滑动查看更多赛事竞猜，点击进入竞猜详情");
    tipLabel_->setTextColor(UIColor::whiteColor());
    tipLabel_->setFont(UIFont::systemFontOfSize(15));
    tipLabel_->setNumberOfLines(0);
    tipLabel_->setTextAlignment(NSTextAlignment::Center);
    const CGRect whole = bounds();
    // On a 320 by 480 screen this gives x 20, y 200, width 280 and height 80, so the label sits in
    // the exact middle.
    tipLabel_->setFrame(CGRect{20, whole.size.height / 2 - 40, whole.size.width - 40, 80});
    addSubview(tipLabel_);
    setAccessibilityLabel("关闭引导");
    // The closures below are held by this view's own subview and recognizer; a strong reference in
    // them would form a cycle and keep the guide alive after dismiss.
    Weak<OVUserGuideView> weak = weakSelf<OVUserGuideView>();
    if (type_ == kGuessHome) {
        // The guess home's own guide: pictures to swipe and "我知道了".
        auto guide = New<OVGuessUserGuideView>(whole);
        guide->tapForShut = [weak] {
            if (auto self = weak.lock()) self->dismiss();
        };
        tipLabel_->setHidden(true);
        addSubview(guide);
    }
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->dismiss();
    }));
}

void OVUserGuideView::show() {
    if (auto window = UIApplication::sharedApplication()->keyWindow()) window->addSubview(selfRef<UIView>());
    auto defaults = NSUserDefaults::standardUserDefaults();
    // The dictionary is read, changed and written back whole, so the entries of other guide types
    // survive.
    Value shown = defaults->dictionaryForKey(kShownVersionsKey);
    if (!shown.is_object()) shown = Value::object();
    shown[userGuideTypeKey(type_)] = kGuideVersion;
    defaults->setObject(kShownVersionsKey, shown);
}

void OVUserGuideView::dismiss() { removeFromSuperview(); }
