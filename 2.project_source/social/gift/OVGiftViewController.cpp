/*
 * Loads the balance and the gift list with two separate requests, then takes a choice through
 * sheet, alert and location to one send. The choice waits in choosingGift_ and choosingAmount_
 * until the alert confirms it; giftModel_ and giftnumber_ then hold it until sendGift takes it, a
 * non-zero giftnumber_ meaning that a send is pending. propertyModel_ holds the credits and
 * flowers, lowered here after an accepted send, and setHeaderViewData copies its credits into the
 * shared user. Request blocks hold the screen weakly, so a reply that outlives it touches no view.
 */
#include "social/gift/OVGiftViewController.h"

#include "6_util/CLLocation+Sino.h"
#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetGiftModel.h"
#include "community/model/OVTweetGiftModelRsp.h"
#include "community/model/OVGiftUserPropertyModelRsp.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "medal/OVUserMedalsView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/gift/OVGiftHeaderView.h"
#include "social/gift/OVGiftItemCell.h"
#include "social/gift/OVGiftSendNumSelectView.h"
#include "uikit/NSMutableAttributedString.h"
#include "social/gift/OVScreenTipHud.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

// Opens the screen from a jump request. A sendType other than the team's becomes the user type. No
// success callback is set here, which is why sendGift tests it before the call.
OV_JUMP_SCREEN_BUILDER(OVGiftViewController, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVGiftViewController>();
    screen->setToUid(request.integer("toUid"));
    const auto type = request.integer("sendType");
    screen->setSendType(type == OVGiftViewController::kSendTypeTeam ? OVGiftViewController::kSendTypeTeam
                                                                       : OVGiftViewController::kSendTypeUser);
    return screen;
});

std::string giftText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

}  // namespace

OVGiftViewController::OVGiftViewController() = default;
OVGiftViewController::~OVGiftViewController() = default;

const Ref<OVGiftHeaderView>& OVGiftViewController::headerView() {
    if (!headerView_) {
        headerView_ = New<OVGiftHeaderView>();
        headerView_->setBackgroundColor(UIColor::whiteColor());
    }
    return headerView_;
}

const Ref<UICollectionView>& OVGiftViewController::collectionView() {
    if (!collectionView_) {
        // Two columns share the width less the 5 point gap: on a 375 point screen a cell is 185
        // wide and 225 high.
        const CGFloat width = (UIScreen::mainScreen()->bounds().size.width - 5) / 2;
        auto layout = New<UICollectionViewFlowLayout>();
        layout->setItemSize(CGSize{width, width + 40});
        layout->setMinimumInteritemSpacing(5);
        layout->setMinimumLineSpacing(5);
        layout->setSectionInset(UIEdgeInsets{10, 0, 10, 0});
        collectionView_ = New<UICollectionView>(CGRect(), layout);
        collectionView_->setBackgroundColor(UIColor::clearColor());
        collectionView_->registerClass<OVGiftItemCell>(kCellIdentifier);
        auto self = selfRef<OVGiftViewController>();
        // Data source and delegate are handed over as weak references, since the screen owns the
        // grid and a strong one back would keep both alive.
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    }
    return collectionView_;
}

const Ref<OVGiftSendNumSelectView>& OVGiftViewController::numSelectView() {
    if (!numSelectView_) {
        numSelectView_ = New<OVGiftSendNumSelectView>();
        // The screen owns the sheet and the sheet owns this block, so the block must not own the
        // screen.
        const Weak<OVGiftViewController> weak = weakSelf<OVGiftViewController>();
        numSelectView_->setSendBlock([weak](const Ref<OVTweetGiftModel>& gift, std::int64_t amount) {
            if (auto self = weak.lock()) self->askToSendGift(gift, amount);
        });
    }
    return numSelectView_;
}

// Shows the header with what the shared user already holds, then starts both requests; their
// replies may come in either order, and each reloads the grid by itself.
void OVGiftViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle(giftText("gift"));
    const CGRect bounds = view()->bounds();
    headerView()->setFrame(CGRect(0, 0, bounds.size.width, 100));
    headerView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(headerView());
    // The grid fills what is left under the 100 point header; the max keeps its height from going
    // negative in a shorter view.
    collectionView()->setFrame(CGRect(0, 100, bounds.size.width, std::max<CGFloat>(0, bounds.size.height - 100)));
    collectionView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(collectionView());
    setHeaderViewData();
    loadProperty();
    loadGifts();
}

void OVGiftViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Paired with restore() in viewWillDisappear, so the switch is on just while the screen shows.
    keyboardSwitch_.turnOn();
}

void OVGiftViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboardSwitch_.restore();
}

// Fills the header from the shared user, with an empty name, no medals and 0 credits when there is
// none. It runs at load, after the property reply and after an accepted send, so it must cope with
// a propertyModel_ that is still null.
void OVGiftViewController::setHeaderViewData() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    auto header = headerView();
    header->nameLabel()->setText(user ? user->userName : std::string());
    UIImageView_WebCache::setImageWithURL(header->avatarImageView(), user ? user->photoUrl : std::string(),
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    header->showVWithMedals(user ? OVUserMedalsView::medalIdsOf(user->medal) : std::vector<std::int64_t>());
    // The loaded credits go into the shared user before the text below reads them; until the
    // property reply comes, the user's own stored value is shown.
    if (user && propertyModel_) user->credits = propertyModel_->credits;
    const std::string label = giftText("canUsePoint");
    const std::int64_t credits = user ? user->credits : 0;
    auto text = New<NSMutableAttributedString>(::format("%@：%ld", label, credits));
    NSTextAttributes grey;
    grey.foregroundColor = UIColor_HexString::colorWithHexString("0x666666");
    // Grey covers the label and the full-width colon after it, one UTF-16 unit; the number keeps
    // the label's own colour.
    text->addAttributes(grey, NSRange{0, str::utf16Length(label) + 1});
    header->infoLabe()->setAttributedText(text);
}

// Both helpers pass the same hud_, so a tip takes the place of a spinner instead of lying over it.
void OVGiftViewController::showSpinner() { OVScreenTipHud::showSpinner(hud_, view()); }

void OVGiftViewController::showAutoHideTip(const std::string& text) {
    OVScreenTipHud::showAutoHideTip(hud_, view(), text);
}

// Fetches the credits and flowers. A reply of another type counts as a failure like a non-zero
// code; the server's message is shown if it has one, else the general text.
void OVGiftViewController::loadProperty() {
    showSpinner();
    const Weak<OVGiftViewController> weak = weakSelf<OVGiftViewController>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_7_8Params(), "7-8",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = std::dynamic_pointer_cast<OVGiftUserPropertyModelRsp>(reply);
            if (!rsp || rsp->code != 0) {
                self->showAutoHideTip(rsp && !rsp->msg.empty() ? rsp->msg : giftText("hud_loadgfitfail"));
                return;
            }
            if (self->hud_) self->hud_->hide(true);
            self->propertyModel_ = rsp->dataModel;
            self->setHeaderViewData();
            // The flower cell's tip takes its count from propertyModel_, so cells drawn before
            // this reply need a second pass.
            self->collectionView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->showAutoHideTip(giftText("hud_loadgfitfail"));
        });
}

// Fetches the gifts for the grid, with the same failure handling as loadProperty. A failed load
// leaves giftsArray_ as it was.
void OVGiftViewController::loadGifts() {
    showSpinner();
    const Weak<OVGiftViewController> weak = weakSelf<OVGiftViewController>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_7_2Params(), "7-2",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = std::dynamic_pointer_cast<OVTweetGiftModelRsp>(reply);
            if (!rsp || rsp->code != 0) {
                self->showAutoHideTip(rsp && !rsp->msg.empty() ? rsp->msg : giftText("hud_loadgfitfail"));
                return;
            }
            if (self->hud_) self->hud_->hide(true);
            self->giftsArray_ = rsp->data;
            self->collectionView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->showAutoHideTip(giftText("hud_loadgfitfail"));
        });
}

// The flower is told by its name being equal to the localized text, not by an id, so the two
// strings must match exactly for the count and its tip to work.
bool OVGiftViewController::isFlower(const OVTweetGiftModel& gift) const {
    return gift.name == giftText("fresh_flower");
}

NSInteger OVGiftViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(giftsArray_.size());
}

Ref<UICollectionViewCell> OVGiftViewController::collectionViewCellForItemAtIndexPath(UICollectionView& collection,
                                                                                     const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVGiftItemCell>(
        collection.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto item = static_cast<std::size_t>(indexPath.item());
    // An index past the array gives back the cell unfilled; a negative one turns into a huge
    // unsigned value and ends here too.
    if (!cell || item >= giftsArray_.size()) return cell;
    const auto& gift = giftsArray_[item];
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->displayContentWithGiftModel(gift);
    if (gift && isFlower(*gift)) {
        cell->tipLabel()->setText(
            ::format(giftText("Home_has_%ld_flower_canuse"), propertyModel_ ? propertyModel_->flowers : 0));
    } else {
        // Cells are reused, so the tip of a flower cell must be cleared when another gift takes it
        // over.
        cell->tipLabel()->setText("");
    }
    return cell;
}

void OVGiftViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item < giftsArray_.size()) showNumSelectViewWithGiftModel(giftsArray_[item]);
}

// Adds the sheet to the view on its first use and afterwards just brings it forward and unhides
// it. It must be unhidden here because closing it leaves it in the view. The autoresizing mask
// lets it follow later size changes, since the frame is set once.
void OVGiftViewController::showNumSelectViewWithGiftModel(const Ref<OVTweetGiftModel>& gift) {
    auto sheet = numSelectView();
    if (!sheet->superview()) {
        sheet->setFrame(view()->bounds());
        sheet->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        view()->addSubview(sheet);
    }
    view()->bringSubviewToFront(sheet);
    sheet->setHidden(false);
    sheet->displayContentWithGiftModel(gift);
}

void OVGiftViewController::askToSendGift(const Ref<OVTweetGiftModel>& gift, std::int64_t amount) {
    if (!gift) return;
    // The alert reports just a button index, so the choice is kept in members until the answer
    // comes.
    choosingGift_ = gift;
    choosingAmount_ = amount;
    const std::string message =
        ::format("%@：%@ ｜ %@：%ld", giftText("gift"), gift->name, giftText("quantum"), amount);
    auto alert = New<UIAlertView>(giftText("alert_confirm_send"), message,
                                  Weak<UIAlertViewDelegate>(selfRef<OVGiftViewController>()), "取消",
                                  std::vector<std::string>{giftText("confirm")});
    alert->show();
}

void OVGiftViewController::alertViewClickedButtonAtIndex(UIAlertView&, std::size_t buttonIndex) {
    // Button 0 is cancel, and 1 is the single other button, confirm.
    if (buttonIndex != 1 || !choosingGift_) return;
    confirmGift(choosingGift_, choosingAmount_);
}

void OVGiftViewController::confirmGift(const Ref<OVTweetGiftModel>& gift, std::int64_t amount) {
    giftModel_ = gift;
    giftnumber_ = amount;
    judgeLocation();
}

// Decides whether a send waits for a position. An undecided permission counts as locatable,
// because configLocationManager asks for it; both outcomes of the location request end in
// sendGift.
void OVGiftViewController::judgeLocation() {
    const auto status = CLLocationManager::authorizationStatus();
    const bool canLocate = CLLocationManager::locationServicesEnabled() &&
                           (status == CLAuthorizationStatus::NotDetermined ||
                            status == CLAuthorizationStatus::AuthorizedAlways ||
                            status == CLAuthorizationStatus::AuthorizedWhenInUse);
    // Restricted access can never be granted: send at once, as when denied.
    if (canLocate) {
        configLocationManager();
    } else {
        sendGift();
    }
}

void OVGiftViewController::configLocationManager() {
    // The member keeps the manager alive while the answer is awaited; a new confirmation replaces
    // the one before. The delegate is set before the updates start so that no answer is missed.
    locationManager_ = New<CLLocationManager>();
    locationManager_->setDelegate(Weak<CLLocationManagerDelegate>(selfRef<OVGiftViewController>()));
    locationManager_->setDesiredAccuracy(kCLLocationAccuracyBest);
    locationManager_->setDistanceFilter(kCLDistanceFilterNone);
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->startMonitoringSignificantLocationChanges();
    locationManager_->startUpdatingLocation();
}

void OVGiftViewController::didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) {
    // The last entry is the newest. It is converted to GCJ-02 before it is stored; an empty list
    // or a null entry leaves the earlier position in place, and the send still goes out.
    if (!locations.empty() && locations.back()) location_ = CLLocation_Sino::locationMarsFromEarth(locations.back());
    manager.stopUpdatingLocation();
    sendGift();
}

// A failed fix doesn't hold the gift back: it is sent with the last position found, or with 0, 0
// if there was none.
void OVGiftViewController::didFailWithError(CLLocationManager& manager, const Ref<NSError>&) {
    manager.stopUpdatingLocation();
    sendGift();
}

// Sends the pending gift once. It can be reached several times for one confirmation, as the
// manager may answer more than once, so a giftnumber_ of 0 ends it at once.
void OVGiftViewController::sendGift() {
    if (giftnumber_ == 0 || !giftModel_) return;
    // Copied because a new confirmation may change the members while this request runs; the reply
    // must count the gift and amount that were really sent.
    const auto gift = giftModel_;
    const std::int64_t amount = giftnumber_;
    // Later answers of the same manager find nothing pending.
    giftnumber_ = 0;
    showSpinner();
    const double latitude = location_ ? location_->coordinate().latitude : 0;
    const double longitude = location_ ? location_->coordinate().longitude : 0;
    const auto params = OVTweetApiClient::buildV2_7_1ParamsWithRecUid(toUid_, gift->id, amount, sendType_, 1, latitude,
                                                                     longitude);
    const Weak<OVGiftViewController> weak = weakSelf<OVGiftViewController>();
    // The opener hears of every accepted send, also after the player left the screen.
    const auto succeeded = sendGiftSucceedCallBack_;
    OVTweetApiClient::basePostWithParam(
        params, "7-1",
        [weak, gift, amount, succeeded](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            const auto rsp = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            const bool accepted = rsp && rsp->code == 0;
            // Called before the check for a living screen. The callback gets the charm of the
            // whole send: 99 gifts of charm 5 report 495.
            if (accepted && succeeded) succeeded(gift->charm * amount);
            auto self = weak.lock();
            if (!self) return;
            if (!accepted) {
                self->showAutoHideTip(rsp && !rsp->msg.empty() ? rsp->msg : giftText("hud_sendgfitfail"));
                return;
            }
            const Value& data = rsp->data;
            // The notice goes out just when the reply's data is an object with a rank; other
            // accepted replies pass without it.
            if (data.is_object() && data.contains("rank")) {
                OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(data));
            }
            std::string tip = giftText("hud_sendgfitsuccess");
            // The type is tested before the string is read, because get would throw on another
            // JSON type. An empty or absent message leaves the general success text.
            if (data.is_object() && data.contains("extraMessage") && data["extraMessage"].is_string() &&
                !data["extraMessage"].get<std::string>().empty()) {
                tip = data["extraMessage"].get<std::string>();
            }
            self->showAutoHideTip(tip);
            // Lowered here without asking the server again: 1000 credits less 10 gifts of 15 leave
            // 850. It must come before setHeaderViewData, which copies the value to the shared
            // user and shows it.
            if (self->propertyModel_) self->propertyModel_->credits -= gift->diamond_num * amount;
            self->setHeaderViewData();
            // Of the cells, just the flower's shows a count from propertyModel_, so the grid is
            // reloaded for that gift alone.
            if (self->isFlower(*gift) && self->propertyModel_) {
                self->propertyModel_->flowers -= amount;
                self->collectionView()->reloadData();
            }
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->showAutoHideTip(giftText("hud_sendgfitfail"));
        });
}
