/*
 * Decides whether a feature's guide is due, builds its content and shows it in a separate window.
 * show compares the recorded version with the type table, places the guide in a window and records
 * the version; hiddenClick takes it down when the content reports a close. Ownership runs one way:
 * the list of shown windows holds the window, the window holds the guide, and the guide refers
 * back weakly. Taking the window off that list is therefore what lets both go.
 */
#include "esports/discovery/OVUserGuideView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "6_util/UIImage+Orvyn.h"
#include "esports/discovery/SingleMaskView.h"
#include "esports/guess/OVGuessUserGuideView.h"
#include "foundation/ValueAccess.h"
#include "storage/NSUserDefaults.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"

namespace {
// Returns a pointer into the table, valid only as long as the table is. It is null when the table
// is no array or no entry has this type as an integer; the first match wins.
const Value* guideEntryOfType(const Value& table, std::int64_t type) {
    if (!table.is_array()) return nullptr;
    for (const auto& entry : table) {
        const Value* key = objectForKey(entry, OVUserGuideView::kTypeKey);
        if (key && key->is_number_integer() && integerValue(key) == type) return &entry;
    }
    return nullptr;
}
// The windows of the guides on screen: a guide stays until it is closed,
// whoever showed it.
std::vector<Ref<UIWindow>>& shownGuideWindows() {
    static std::vector<Ref<UIWindow>> windows;
    return windows;
}
}  // namespace

OVUserGuideView::OVUserGuideView(std::int64_t type, const Ref<UIView>& focusView)
    : OVView(UIScreen::mainScreen()->bounds()), type_(type), focusView_(focusView) {}

// Raising a version here makes that guide due again for people who have seen it. The type name is
// the key of the stored record, so renaming it has the same effect.
Value OVUserGuideView::userGuideTypeDataArray() {
    return Value::array({Value{{kTypeKey, kGuessHome}, {kTypeNameKey, "OVUserGuideViewTypeGuess"}, {kVersionKey, 1}},
                         Value{{kTypeKey, kBetDetail}, {kTypeNameKey, "OVUserGuideViewTypeGuessDetail"}, {kVersionKey, 1}}});
}

// With version 1 recorded, a table version of 1 gives 1 < 1, not due, while a table raised to 2
// gives 1 < 2, due. A type outside the table is not due, and with no stored dictionary a known
// type is due at once.
bool OVUserGuideView::shouldShowGuideWithType(std::int64_t type, const Value& table) {
    const Value* entry = guideEntryOfType(table, type);
    if (!entry) return false;
    const Value shown = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kUserGuideUserDefaultsKey);
    if (!shown.is_object()) return true;
    // A stored value that is no number reads as never shown.
    const std::string name = stringForKey(*entry, kTypeNameKey);
    return integerForKey(shown, name) < integerForKey(*entry, kVersionKey);
}

void OVUserGuideView::setHadShowGuideWithType(std::int64_t type, const Value& table) {
    const Value* entry = guideEntryOfType(table, type);
    if (!entry) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    // The whole dictionary is read, changed in one key and written back, so the records of other
    // types survive.
    Value shown = defaults->dictionaryForKey(kUserGuideUserDefaultsKey);
    if (!shown.is_object()) shown = Value::object();
    shown[stringForKey(*entry, kTypeNameKey)] = integerForKey(*entry, kVersionKey);
    defaults->setObject(kUserGuideUserDefaultsKey, shown);
    defaults->synchronize();
}

void OVUserGuideView::didInit() {
    OVView::didInit();
    Weak<OVUserGuideView> weak = weakSelf<OVUserGuideView>();
    // The guide owns the content and the content keeps this callback, so a strong capture would
    // form a cycle.
    const auto close = [weak] {
        if (auto self = weak.lock()) self->hiddenClick();
    };
    if (type_ == kGuessHome) {
        auto guide = New<OVGuessUserGuideView>(bounds());
        guide->tapForShut = close;
        // Its backdrop closes it too: name it for those who cannot see it.
        if (guide->bgView()) guide->bgView()->setAccessibilityLabel("关闭引导");
        pinContent(guide);
        return;
    }
    auto mask = New<SingleMaskView>();
    if (type_ == kBetDetail) {
        // A circle as wide as the focus view, centred on it.
        if (focusView_) {
            // A null target converts to window coordinates. A focus view at (20, 100) sized 80 by
            // 30 gives y = 100 - (80 - 30) / 2 = 75, so the 80-point circle is centred at (60,
            // 115), as the view is.
            const CGRect r = focusView_->convertRect(focusView_->bounds(), nullptr);
            mask->addTransparentOvalRect(
                {r.origin.x, r.origin.y - (r.size.width - r.size.height) / 2, r.size.width, r.size.width});
        }
        // If the picture cannot be loaded, the mask is shown without it.
        if (auto picture = UIImage_Orvyn::ovImageNamed(kMebangImage)) {
            const CGSize size = picture->size();
            const CGRect screen = UIScreen::mainScreen()->bounds();
            mask->addImage(picture, {(screen.size.width - size.width) / 2, (screen.size.height - size.height) / 2,
                                     size.width, size.height});
        }
    } else {
        // Any other type gets a fixed hole; show does not display such a guide, as the built-in
        // table has no entry for it.
        mask->addTransparentOvalRect({10, 10, 100, 100});
    }
    mask->setDismissed(close);
    pinContent(mask);
}

void OVUserGuideView::pinContent(const Ref<UIView>& content) {
    content_ = content;
    addSubview(content);
    // Filling the guide, whose frame is the screen's bounds, keeps the mask's coordinates equal to
    // the screen positions computed in didInit.
    makeConstraints(content, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });
}

// Once a guide has been shown, its recorded version makes later calls return at the first check.
void OVUserGuideView::show() {
    if (!shouldShowGuideWithType(type_)) return;
    auto window = showWindow_.lock();
    if (!window) {
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setWindowLevel(UIWindowLevelAlert + 1);
        // A new window starts hidden, so it has to be revealed explicitly.
        window->setHidden(false);
        // showWindow_ is weak, so without this entry the window would be freed when show returns.
        shownGuideWindows().push_back(window);
        showWindow_ = window;
    }
    window->addSubview(selfRef<UIView>());
    setHadShowGuideWithType(type_);
}

void OVUserGuideView::hiddenClick() {
    // Keeps the guide alive while it leaves the window that holds it.
    auto self = selfRef<OVUserGuideView>();
    removeFromSuperview();
    if (auto window = showWindow_.lock()) {
        // Hidden explicitly, so the window leaves the screen even if something else still holds
        // it. Only this guide's window is then taken off the list; other guides stay up.
        window->setHidden(true);
        auto& shown = shownGuideWindows();
        shown.erase(std::remove(shown.begin(), shown.end(), window), shown.end());
    }
    showWindow_.reset();
}
