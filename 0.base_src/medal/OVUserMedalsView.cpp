/*
 * Draws a row of medal icons and opens the identification page when the row is tapped. showMedals
 * stores the ids, and displayMedals rebuilds the icons from them, looking up image URLs in the
 * shared medal cache. One transparent view lies over the icons to take the taps; it survives each
 * rebuild and is hidden while there are no medals.
 */
#include "medal/OVUserMedalsView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "community/model/OVUserMedalModel.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "foundation/ValueAccess.h"
#include "medal/OVUserMedalCache.h"
#include "session/OVAppConstant.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"
#include "web/OVWebViewController.h"

OVUserMedalsView::OVUserMedalsView(const CGRect& frame) : OVView(frame) {}

void OVUserMedalsView::didInit() {
    OVView::didInit();
    setClipsToBounds(true);
    clickView_ = New<UIView>();
    // Weak, since the row owns the view that holds this recognizer.
    Weak<OVUserMedalsView> weak = weakSelf<OVUserMedalsView>();
    clickView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto row = weak.lock()) row->selfClicked();
    }));
    clickView_->setAccessibilityLabel("勋章");
    addSubview(clickView_);
    clickView_->setHidden(true);
}

// Anything but an array gives no ids. Order and duplicates are kept, so an id listed twice shows
// two icons.
std::vector<std::int64_t> OVUserMedalsView::medalIdsOf(const Value& medals) {
    std::vector<std::int64_t> ids;
    if (!medals.is_array()) return ids;
    for (const auto& entry : medals) ids.push_back(integerValue(&entry));
    return ids;
}

void OVUserMedalsView::showMedals(const std::vector<std::int64_t>& medalIds) {
    medalsData_ = medalIds;
    displayMedals();
}

void OVUserMedalsView::displayMedals() {
    // A copy is walked because each removal changes the view's own list of subviews. The tap view
    // is removed as well and added back below.
    const auto old = subviews();
    for (const auto& view : old) view->removeFromSuperview();
    iconViews_.clear();
    addSubview(clickView_);

    const auto dic = OVUserMedalCache::instance()->medalDic();
    const auto placeholder = UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto self = selfRef<UIView>();
    Ref<UIImageView> previous;
    for (const auto medalId : medalsData_) {
        auto icon = New<UIImageView>();
        // An id absent from the catalogue keeps an empty URL but still gets an icon view and its
        // place in the row, with the grey image as placeholder.
        std::string url;
        if (dic) {
            const auto found = dic->find(std::to_string(medalId));
            if (found != dic->end()) url = found->second->image;
        }
        UIImageView_WebCache::setImageWithURL(icon, url, placeholder);
        addSubview(icon);
        makeConstraints(icon, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{kIconSize, kIconSize});
            make.top().equalTo(self->layoutTop());
            // Each icon hangs on the one before it; the first starts from the row's left edge.
            if (previous) {
                make.left().equalTo(previous->layoutRight()).offset(kIconGap);
            } else {
                make.left().equalTo(self->layoutLeft()).offset(kIconGap);
            }
        });
        iconViews_.push_back(icon);
        previous = icon;
    }
    // The icons were added after the tap view and would otherwise cover it.
    bringSubviewToFront(clickView_);
    if (medalsData_.empty()) {
        clickView_->setHidden(true);
        return;
    }
    clickView_->setHidden(false);
    // The tap area grows with the medals: three give at least 16 × 3 + 2 = 50 points. It is remade
    // each time because the count may have changed.
    const double minWidth = 16.0 * static_cast<double>(medalsData_.size()) + 2;
    remakeConstraints(clickView_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(self);
        make.width().greaterThanOrEqualTo(minWidth);
    });
}

std::string OVUserMedalsView::identificationUrl() {
    return "http://" + kOfficialDomain() + kIdentificationPath;
}

// Finds where to push: the key window's root must be a tab bar controller of the named class with
// a navigation controller as its selected tab. In other cases, such as another root screen, the
// result is null and the tap does nothing.
Ref<UINavigationController> OVUserMedalsView::getCurrentNavC() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return nullptr;
    auto root = std::dynamic_pointer_cast<UITabBarController>(window->rootViewController());
    if (!root || root->className() != "OVHomeViewController") return nullptr;
    return std::dynamic_pointer_cast<UINavigationController>(root->selectedViewController());
}

void OVUserMedalsView::selfClicked() {
    if (medalsData_.empty()) return;
    auto navigation = getCurrentNavC();
    if (!navigation) return;
    auto page = New<OVWebViewController>(identificationUrl());
    // Has to be set before the push, which is when UIKit reads it.
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}
