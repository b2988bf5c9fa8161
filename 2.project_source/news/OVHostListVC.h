/*
 * Declares a paged grid page that also acts as the featured cell's delegate. The rows live in the
 * base's dataArray(), while this class adds the featured host and the sign-in flag. The loading
 * and subscribing methods return before their replies arrive, so callers see new data only after a
 * later grid reload.
 */
#pragma once
// The TV tab's first page: the featured host's card over a two-column grid
// of the community's live hosts, 20 a page, with subscriptions. Signed-out
// users see the not-signed-in view and nothing is asked. A subscription
// changed elsewhere ("OVNotificationHostSubStatuChanged") updates every
// place the host is shown: the featured card and each grid entry.
#include <cstdint>
#include <string>

#include "list/OVBaseCollectionMoreViewController.h"
#include "news/OVMainHostCellDelegate.h"

class NSNotification;
class OVTweetHostModel;
class OVTweetMainHostModel;

class OVHostListVC : public OVBaseCollectionMoreViewController, public OVMainHostCellDelegate {
public:
    // The payload is expected to carry numeric "hostid" and "sub_statu"; without both, the handler
    // only redraws the grid.
    static constexpr const char* kSubStatusNotification = "OVNotificationHostSubStatuChanged";
    // Serves both as the size requested and as the limit below which a page counts as the last, so
    // the two uses must keep the same value.
    static constexpr std::int64_t kHostPageSize = 20;

    ~OVHostListVC() override;

    // Null until loadMainHost has received a good reply.
    const Ref<OVTweetMainHostModel>& mainHost() const { return mainHost_; }

    // Starts at offset 0 and replaces the rows once a good reply is in.
    void loadhostfresh() { loadHostInfo(true); }
    // Starts at the current row count and appends, so it relies on the rows already held.
    void loadhostmore() { loadHostInfo(false); }
    void loadHostInfo(bool refresh);
    void loadMainHost();
    // Subscribes to a host or cancels; null acts on the featured host.
    void subscriberWithHostModel(const Ref<OVTweetHostModel>& host);
    void notificationHostSubStatuChanged(const NSNotification& notification);

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                     UICollectionViewLayout& layout,
                                                                     const NSIndexPath& indexPath) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& collectionView,
                                                                           UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& collectionView,
                                                                                   UICollectionViewLayout& layout,
                                                                                   NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView& collectionView, UICollectionViewLayout& layout, NSInteger section) override;
    void mainHostCellJumpToLive(OVMainHostCell& cell, const std::string& liveRoom) override;
    void mainHostCellSubscriber(OVMainHostCell& cell, const Ref<OVTweetMainHostModel>& host) override;

protected:
    // Registers the notification observer that the destructor removes.
    void didInit() override;

private:
    void openLiveRoom(const std::string& url);
    // Changes only the models held here and redraws; it sends no request.
    void applySubStatus(std::int64_t uid, std::int64_t status);

    // Replaced as a whole by each good reply, while applySubStatus changes its sub_status in place
    // between replies.
    Ref<OVTweetMainHostModel> mainHost_;
    // Written once in viewDidLoad and read by viewWillAppearOnce, which starts the first load only
    // when it is true.
    bool signedIn_ = false;
};
