#pragma once
// The common part of the two live-platform room pages: a two-column grid of
// room cards, 20 rooms a page by offset, pull-to-refresh and load-more, a
// tap opening the room's web page. Load-more is offered only after a full
// page, so a short page (fewer than 20) ends the list.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseCollectionMoreViewController.h"

class NSNotification;
class OVPluTvListCell;

class OVLiveRoomListViewController : public OVBaseCollectionMoreViewController {
public:
    static constexpr std::int64_t kRoomPageSize = 20;

    ~OVLiveRoomListViewController() override;

    // offset 0 for a refresh, the rooms shown for load-more.
    void requestRefresh(bool refresh);
    void loadfresh() { requestRefresh(true); }
    void loadmore() { requestRefresh(false); }

    // Presents OVLivePlayerController for the address (nothing when empty)
    // and handles its finish itself: only the person's exit dismisses it.
    void jumpToRealVideo(const std::string& address);
    void videoFinished(const NSNotification& notification);

    void viewDidLoad() override;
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

protected:
    using RoomsReply = std::function<void(bool ok, std::vector<Ref<NSObject>> rooms, bool isRoomList)>;
    // Asks the platform for a page; `done` gets the rooms of a room-list reply.
    virtual void fetchRooms(std::int64_t offset, RoomsReply done) = 0;
    virtual void fillCell(OVPluTvListCell& cell, const Ref<NSObject>& room) = 0;
    // The room's web page address, its platform kind and its analytics name.
    virtual std::string roomPageURL(const Ref<NSObject>& room) = 0;
    virtual std::string roomName(const Ref<NSObject>& room) = 0;
    // 0: the PLU room address, rewritten to its mobile page; 1: loaded as given.
    virtual std::int32_t platformKind() const = 0;
    // Called after a reply was applied; `refreshEmpty`: a refresh brought none.
    virtual void didApplyRooms(bool /*refreshEmpty*/) {}
    virtual void didFail() {}

private:
    void openRoom(const Ref<NSObject>& room);
};
