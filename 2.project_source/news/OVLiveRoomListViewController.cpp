/*
 * Runs the room grid on top of the collection page, leaving the request, the card's content and
 * the room's address to the subclass. requestRefresh asks fetchRooms for a page, puts the reply
 * into dataArray() and reloads the grid; the cell and tap callbacks then read their room from that
 * same array by index. jumpToRealVideo and videoFinished are a pair: the first registers for the
 * player's finish notification, the second dismisses the player and drops the registration.
 */
#include "news/OVLiveRoomListViewController.h"

#include "6_util/UIColor+HexString.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/movieplayer/UIViewController+MoviePlayer.h"
#include "foundation/ValueAccess.h"
#include "news/OVLivePlayerController.h"
#include "news/OVInfoVideoSizes.h"
#include "news/OVPluTvListCell.h"
#include "web/OVPlutvHtmlViewController.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"

OVLiveRoomListViewController::~OVLiveRoomListViewController() {
    // No player is named here, so a registration left by a player that the person has not exited
    // goes too.
    NSNotificationCenter::defaultCenter().removeObserver(this, MPMoviePlayerPlaybackDidFinishNotification);
}

void OVLiveRoomListViewController::jumpToRealVideo(const std::string& address) {
    if (address.empty()) return;
    auto player = New<OVLivePlayerController>(address);
    auto& center = NSNotificationCenter::defaultCenter();
    // The player page would close itself at the end of the stream or on an error; only the person's exit does here.
    center.removeObserver(player.get(), MPMoviePlayerPlaybackDidFinishNotification, player->moviePlayer().get());
    Weak<OVLiveRoomListViewController> weak = weakSelf<OVLiveRoomListViewController>();
    // Registered before the player is presented, so an early finish is not missed, and tied to
    // this one player, so other players' notifications do not arrive here.
    center.addObserver(this, MPMoviePlayerPlaybackDidFinishNotification, player->moviePlayer().get(),
                       [weak](const NSNotification& notification) {
                           if (auto self = weak.lock()) self->videoFinished(notification);
                       });
    UIViewController_MoviePlayer::presentMoviePlayerViewControllerAnimated(selfRef<UIViewController>(), player);
}

void OVLiveRoomListViewController::videoFinished(const NSNotification& notification) {
    // A notification without a reason reads as -1 and is treated like any finish other than the
    // person's exit: the player stays up and the observer stays registered.
    const auto reason = integerForKey(notification.userInfo(), MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, -1);
    if (reason != static_cast<std::int64_t>(MPMovieFinishReason::UserExited)) return;
    UIViewController_MoviePlayer::dismissMoviePlayerViewControllerAnimated(selfRef<UIViewController>());
    NSNotificationCenter::defaultCenter().removeObserver(this, MPMoviePlayerPlaybackDidFinishNotification,
                                                         notification.object().get());
}

void OVLiveRoomListViewController::viewDidLoad() {
    // Set ahead of the base class's viewDidLoad so that both values are in place when it runs. The
    // identifier has to be the one the cell callback dequeues with.
    setCellClassName("OVPluTvListCell");
    setCellIdentifier(OVPluTvListCell::kReuseIdentifier);
    OVBaseCollectionMoreViewController::viewDidLoad();
    auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
    view()->setBackgroundColor(grey);
    Weak<OVLiveRoomListViewController> weak = weakSelf<OVLiveRoomListViewController>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadfresh();
    });
    // No load-more at the start; the first full page of rooms adds it.
    removeFooterView();
    collectionView()->setBackgroundColor(grey);
    setHeaderBackColor(UIColor::clearColor());
}

void OVLiveRoomListViewController::requestRefresh(bool refresh) {
    // The count of rooms held is the next offset: with 40 rooms shown, load-more asks from 40,
    // while a refresh asks from 0.
    const auto offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVLiveRoomListViewController> weak = weakSelf<OVLiveRoomListViewController>();
    fetchRooms(offset, [weak, refresh](bool ok, std::vector<Ref<NSObject>> rooms, bool isRoomList) {
        auto self = weak.lock();
        if (!self) return;
        // Called for failed replies too, before the outcome is looked at.
        self->afterRequstBeforeReloadData();
        if (!ok) {
            self->didFail();
            return;
        }
        // Another kind of reply leaves the rooms and the footer as they are.
        if (isRoomList) {
            // The old rooms are cleared only now, with the new list in hand, so a failed refresh
            // leaves them in place.
            if (refresh) self->dataArray().clear();
            const bool full = static_cast<std::int64_t>(rooms.size()) >= kRoomPageSize;
            // Moving the elements out leaves the vector's length unchanged, so rooms.empty() below
            // still tells whether the reply brought any.
            for (auto& room : rooms) self->dataArray().push_back(std::move(room));
            // More only after a full page: a short page is the last one.
            if (full) {
                // A weak reference again, as the footer block is kept by the page itself and a
                // strong one would keep the page alive. With 20 rooms the footer is offered, with
                // 19 or none it is removed.
                Weak<OVLiveRoomListViewController> again = self;
                self->addFooterRefreshBlock([again] {
                    if (auto page = again.lock()) page->loadmore();
                });
            } else {
                self->removeFooterView();
            }
            // True only for a refresh that brought nothing; an empty load-more page merely ends
            // the list.
            self->didApplyRooms(refresh && rooms.empty());
        }
        self->collectionView()->reloadData();
    });
}

Ref<UICollectionViewCell> OVLiveRoomListViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVPluTvListCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(OVPluTvListCell::kReuseIdentifier, indexPath));
    // Reached when the dequeued cell is null or of another class; the grid still gets a cell, only
    // a blank one.
    if (!cell) return New<UICollectionViewCell>();
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    const auto i = static_cast<std::size_t>(indexPath.item());
    // The index is checked against the array, so a path beyond its end gives an unfilled card, and
    // a tap on such a path opens nothing.
    if (i < dataArray().size()) fillCell(*cell, dataArray()[i]);
    cell->setAccessibilityIdentifier("live-room-" + std::to_string(i));
    return cell;
}

void OVLiveRoomListViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                          const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto i = static_cast<std::size_t>(indexPath.item());
    if (i < dataArray().size()) openRoom(dataArray()[i]);
}

// Configures the page fully before pushing it. Without a navigation controller nothing opens and
// no analytics event is sent.
void OVLiveRoomListViewController::openRoom(const Ref<NSObject>& room) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto page = New<OVPlutvHtmlViewController>();
    page->setUrlStr(roomPageURL(room));
    page->setPlatType(platformKind());
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
    OVBaseViewController::eventPluLiveDetail(roomName(room));
}

std::optional<CGSize> OVLiveRoomListViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath&) {
    return OVInfoVideoSizes::tileSize();
}

std::optional<UIEdgeInsets> OVLiveRoomListViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // With two tiles side by side, the side insets of 10 and the gap of 5 take 25 points of the
    // width, which the tile size has to allow for.
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVLiveRoomListViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 10.0;
}

std::optional<CGFloat> OVLiveRoomListViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5.0;
}
