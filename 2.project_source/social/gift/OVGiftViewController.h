#pragma once
// The gift screen: the sender's balance on top, the server's gifts in a
// two-column grid; a tap opens the amount sheet, a confirmation locates the
// device and sends. The opener sets the receiver, the send type (1 a user,
// 2 a team) and the callback that gets the charm each send gave.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "device/location/CLLocationManagerDelegate.h"
#include "uikit/KeyboardManagerSwitch.h"
#include "uikit/UIAlertViewDelegate.h"
#include "uikit/UICollectionViewDelegate.h"

class OVGiftHeaderView;
class OVGiftSendNumSelectView;
class OVGiftUserPropertyModel;
class OVTweetGiftModel;
class ProgressHUD;
class CLLocation;
class CLLocationManager;
class UICollectionView;

class OVGiftViewController : public OVBaseViewController,
                             public UICollectionViewDataSource,
                             public UICollectionViewDelegate,
                             public UIAlertViewDelegate,
                             public CLLocationManagerDelegate {
public:
    static constexpr std::int32_t kSendTypeUser = 1;
    static constexpr std::int32_t kSendTypeTeam = 2;
    static constexpr const char* kCellIdentifier = "giftCellIdentifier";
    using SendGiftSucceedCallBack = std::function<void(std::int64_t charm)>;

    OVGiftViewController();
    ~OVGiftViewController() override;

    std::int64_t toUid() const { return toUid_; }
    void setToUid(std::int64_t uid) { toUid_ = uid; }
    std::int32_t sendType() const { return sendType_; }
    void setSendType(std::int32_t type) { sendType_ = type; }
    void setSendGiftSucceedCallBack(SendGiftSucceedCallBack callback) {
        sendGiftSucceedCallBack_ = std::move(callback);
    }

    const std::vector<Ref<OVTweetGiftModel>>& giftsArray() const { return giftsArray_; }
    const Ref<OVGiftUserPropertyModel>& propertyModel() const { return propertyModel_; }
    // The amount of the confirmed gift not sent yet; 0 when none is pending.
    std::int64_t giftnumber() const { return giftnumber_; }

    const Ref<OVGiftHeaderView>& headerView();
    const Ref<UICollectionView>& collectionView();
    const Ref<OVGiftSendNumSelectView>& numSelectView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The amount sheet's choice: asks for confirmation.
    void askToSendGift(const Ref<OVTweetGiftModel>& gift, std::int64_t amount);
    // The confirmed choice: kept pending while the device is located (or
    // sent at once when locating is impossible).
    void confirmGift(const Ref<OVTweetGiftModel>& gift, std::int64_t amount);
    void showNumSelectViewWithGiftModel(const Ref<OVTweetGiftModel>& gift);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, std::size_t buttonIndex) override;
    void didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) override;
    void didFailWithError(CLLocationManager& manager, const Ref<NSError>& error) override;

    // The position the sends carry (GCJ-02); null until one was found.
    const Ref<CLLocation>& location() const { return location_; }

private:
    void setHeaderViewData();
    void loadProperty();
    void loadGifts();
    void judgeLocation();
    void configLocationManager();
    void sendGift();
    void showSpinner();
    void showAutoHideTip(const std::string& text);
    bool isFlower(const OVTweetGiftModel& gift) const;

    std::int64_t toUid_ = 0;
    std::int32_t sendType_ = kSendTypeUser;
    SendGiftSucceedCallBack sendGiftSucceedCallBack_;
    std::vector<Ref<OVTweetGiftModel>> giftsArray_;
    Ref<OVGiftUserPropertyModel> propertyModel_;
    Ref<OVTweetGiftModel> giftModel_;
    std::int64_t giftnumber_ = 0;
    Ref<OVTweetGiftModel> choosingGift_;
    std::int64_t choosingAmount_ = 0;
    Ref<CLLocation> location_;
    Ref<CLLocationManager> locationManager_;
    Ref<OVGiftHeaderView> headerView_;
    Ref<UICollectionView> collectionView_;
    Ref<OVGiftSendNumSelectView> numSelectView_;
    Ref<ProgressHUD> hud_;
    KeyboardManagerSwitch keyboardSwitch_;
};
