/*
 * Shows hosts in a two-section grid, with the featured host in section 0 and the paged hosts in
 * section 1. The refresh started on first appearance calls loadMainHost and loadhostfresh as two
 * independent requests; each reply writes its own state, mainHost_ or dataArray(), and reloads the
 * grid. Subscription taps from both kinds of cell meet in subscriberWithHostModel. Its accepted
 * replies and the notification meet in applySubStatus, which edits the held models in place.
 * Callbacks that touch the page lock a weak reference first, so they do not keep it alive.
 */
#include "news/OVHostListVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetHostModel.h"
#include "community/model/OVTweetHostModelRsp.h"
#include "community/model/OVTweetMainHostModel.h"
#include "community/model/OVTweetMainHostModelRsp.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "news/OVHostCell.h"
#include "router/OVAppInnerJumpHelper.h"
#include "news/OVMainHostCell.h"
#include "web/OVHostHtmlVC.h"
#include "session/OVSession.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "widgets/OVPersonalNoLoginView.h"

OV_REGISTER_CLASS(OVHostListVC);

// The observer is registered at init, not at view load, so a status change can arrive before the
// grid exists. That is why applySubStatus and the notification handler test collectionView() for
// null.
void OVHostListVC::didInit() {
    OVBaseCollectionMoreViewController::didInit();
    Weak<OVHostListVC> weak = weakSelf<OVHostListVC>();
    NSNotificationCenter::defaultCenter().addObserver(this, kSubStatusNotification, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->notificationHostSubStatuChanged(n);
    });
}

// Pairs with addObserver in didInit, which passed the raw this as the observer; the entry must go
// before that address becomes invalid.
OVHostListVC::~OVHostListVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVHostListVC::viewDidLoad() {
    // Both lists name the cells in the same order, OVHostCell first, and are handed over before
    // the base viewDidLoad runs. The identifiers are the ones used to dequeue cells later.
    setCellClassNames({"OVHostCell", "OVMainHostCell"});
    setCellIdentifiers({OVHostCell::kReuseIdentifier, OVMainHostCell::kReuseIdentifier});
    OVBaseCollectionMoreViewController::viewDidLoad();
    // The sign-in state is sampled once here and decides the whole layout. A later sign-in does
    // not change this instance, because nothing else writes signedIn_.
    signedIn_ = OVSession::sharedInstance()->isLogin();
    if (signedIn_) {
        view()->setBackgroundColor(UIColor_HexString::colorWithHexString("fff5f5"));
        Weak<OVHostListVC> weak = weakSelf<OVHostListVC>();
        // Neither request waits for the other. Only loadHostInfo calls
        // afterRequstBeforeReloadData, so the featured host's reply has no say in when the refresh
        // ends.
        addHeaderRefreshBlock([weak] {
            if (auto self = weak.lock()) {
                self->loadMainHost();
                self->loadhostfresh();
            }
        });
        // A clear grid lets the background image set below show through.
        collectionView()->setBackgroundColor(UIColor::clearColor());
        auto back = New<UIImageView>(view()->bounds());
        back->setImage(UIImage_Orvyn::ovImageNamed("host_list_back"));
        back->setContentMode(UIViewContentMode::ScaleToFill);
        collectionView()->setBackgroundView(back);
    } else {
        collectionView()->setBackgroundColor(UIColor::whiteColor());
        auto noLogin = New<OVPersonalNoLoginView>(3);
        auto root = view();
        root->addSubview(noLogin);
        // Only the sides and the vertical centre are fixed, so the view's height has to come from
        // its own content.
        makeConstraints(noLogin, [&](ConstraintMaker& make) {
            make.left().equalTo(root->layoutLeft());
            make.right().equalTo(root->layoutRight());
            make.centerY().equalTo(root->layoutCenterY());
        });
    }
}

void OVHostListVC::viewWillAppearOnce(bool animated) {
    OVBaseCollectionMoreViewController::viewWillAppearOnce(animated);
    // The refresh header was added only in the signed-in branch of viewDidLoad, so the same flag
    // guards starting it.
    if (signedIn_) beginingRefresh();
}

// Fetches one page of hosts. The offset is the number of rows held: a refresh starts at 0, and
// with 40 rows loaded the next page starts at 40.
void OVHostListVC::loadHostInfo(bool refresh) {
    const auto start = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        // The offline exit ends the request just as the reply and failure handlers do, because the
        // user's pull has already begun by the time this runs.
        afterRequstBeforeReloadData();
        return;
    }
    Weak<OVHostListVC> weak = weakSelf<OVHostListVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_11ParamsWithStart(start, kHostPageSize), "0-11",
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            // Runs before the reply is checked, so a rejected reply also ends the request.
            self->afterRequstBeforeReloadData();
            auto reply = as<OVTweetHostModelRsp>(object);
            // A reply of another type or with a non-zero code leaves the rows and the footer as
            // they were.
            if (!reply || reply->code != 0) return;
            // Clearing waits until a good reply is in hand, so a failed refresh keeps the old rows
            // on screen.
            if (refresh) self->dataArray().clear();
            for (const auto& host : reply->data) {
                if (host) self->dataArray().push_back(host);
            }
            // A short page marks the end of the list. With 20 rows the footer stays; with 19 or
            // none it goes. A list of exactly 40 hosts therefore takes a third, empty reply before
            // the footer is removed.
            if (static_cast<std::int64_t>(reply->data.size()) < kHostPageSize) {
                self->removeFooterView();
            } else {
                // The footer block outlives this callback, and self is a strong reference here, so
                // a weak copy is captured to avoid keeping the page alive.
                Weak<OVHostListVC> again = self;
                self->addFooterRefreshBlock([again] {
                    if (auto page = again.lock()) page->loadhostmore();
                });
            }
            self->collectionView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

// Fetches the featured host without a message or a failure handler. When it fails, the card
// already shown stays; the offline message comes from loadHostInfo, which the header refresh calls
// alongside it.
void OVHostListVC::loadMainHost() {
    Weak<OVHostListVC> weak = weakSelf<OVHostListVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_12Params(), "0-12",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            auto reply = as<OVTweetMainHostModelRsp>(object);
            if (!self || !reply || reply->code != 0 || !reply->data) return;
            self->mainHost_ = reply->data;
            self->collectionView()->reloadData();
        },
        {});
}

void OVHostListVC::subscriberWithHostModel(const Ref<OVTweetHostModel>& host) {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    // The zeros only fill in when there is neither a host nor a featured host, and the return
    // below keeps them from being sent.
    const std::int64_t uid = host ? host->uid : (mainHost_ ? mainHost_->uid : 0);
    const std::int64_t current = host ? host->sub_status : (mainHost_ ? mainHost_->sub_status : 0);
    if (!host && !mainHost_) return;
    // The request asks for the opposite of the current state: status 1 sends 0 to unsubscribe, and
    // any other value, such as 0 or 2, sends 1 to subscribe.
    const std::int64_t type = current == 1 ? 0 : 1;
    const std::string action = NSBundle_Orvyn::ovLocalizedString(type == 1 ? "subscribe" : "unsubscribe");
    Weak<OVHostListVC> weak = weakSelf<OVHostListVC>();
    // uid and type are captured by value, because a refresh may replace mainHost_ or the rows
    // while the request is under way. The model's status changes only after an accepted reply.
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_50_1ParamsWithAuid(uid, type), "50-1",
        [weak, uid, type, action](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            auto reply = as<OVPostBaseModel>(object);
            // Codes 0 and 1 both count as accepted; any other code, or a reply of another type,
            // shows the failure text and leaves the status alone.
            if (reply && (reply->code == 0 || reply->code == 1)) {
                self->applySubStatus(uid, type);
            } else {
                OVHudUtil::showText(action + NSBundle_Orvyn::ovLocalizedString("fail"));
            }
        },
        [action](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::showText(action + NSBundle_Orvyn::ovLocalizedString("fail"));
        });
}

// Matches by uid and not by object, since the featured host and a grid row can be separate models
// of one host. The grid reloads even when nothing matched.
void OVHostListVC::applySubStatus(std::int64_t uid, std::int64_t status) {
    // Every place the host is shown: the featured card and each grid entry.
    if (mainHost_ && mainHost_->uid == uid) mainHost_->sub_status = status;
    for (const auto& row : dataArray()) {
        if (auto host = as<OVTweetHostModel>(row); host && host->uid == uid) host->sub_status = status;
    }
    if (auto grid = collectionView()) grid->reloadData();
}

void OVHostListVC::notificationHostSubStatuChanged(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    // Reads a numeric field as an integer. 1 and 1.0 both give 1, and fractions are cut off; a
    // missing key, a string such as "1" or a non-object payload gives nullopt.
    auto number = [&info](const char* key) -> std::optional<std::int64_t> {
        if (!info.is_object() || !info.contains(key)) return std::nullopt;
        const Value& v = info[key];
        if (v.is_number_integer()) return v.get<std::int64_t>();
        if (v.is_number()) return static_cast<std::int64_t>(v.get<double>());
        return std::nullopt;
    };
    const auto uid = number("hostid");
    const auto status = number("sub_statu");
    // Both values are needed to change a model. If either is absent, the grid is only redrawn from
    // the data it already has.
    if (uid && status) {
        applySubStatus(*uid, *status);
    } else if (auto grid = collectionView()) {
        grid->reloadData();
    }
}

// ---- grid ----

NSInteger OVHostListVC::numberOfSectionsInCollectionView(UICollectionView&) { return 2; }

NSInteger OVHostListVC::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    // Section 0 stays empty until the featured host has arrived, so no blank card takes up space.
    if (section == 0) return mainHost_ ? 1 : 0;
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UICollectionViewCell> OVHostListVC::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                             const NSIndexPath& indexPath) {
    Weak<OVHostListVC> weak = weakSelf<OVHostListVC>();
    if (indexPath.section() == 0) {
        auto cell = std::dynamic_pointer_cast<OVMainHostCell>(
            collectionView.dequeueReusableCellWithReuseIdentifier(OVMainHostCell::kReuseIdentifier, indexPath));
        if (!cell) return New<UICollectionViewCell>();
        // Set on each pass because cells are reused; the reference is weak, as the page owns the
        // grid that holds the cell.
        cell->setDelegate(Weak<OVMainHostCellDelegate>(selfRef<OVHostListVC>()));
        cell->setHostmodel(mainHost_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVHostCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(OVHostCell::kReuseIdentifier, indexPath));
    if (!cell) return New<UICollectionViewCell>();
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    const auto i = static_cast<std::size_t>(indexPath.item());
    // An index past the end of the rows gives the cell a null model in place of an out-of-range
    // read.
    cell->setHostmodel(i < dataArray().size() ? as<OVTweetHostModel>(dataArray()[i]) : nullptr);
    // Both blocks are replaced on each pass, so a reused cell does not keep the ones from its
    // previous use.
    cell->setSubscriberClick([weak](const Ref<OVTweetHostModel>& host) {
        if (auto self = weak.lock()) self->subscriberWithHostModel(host);
    });
    cell->setLivingRoomClick([weak](const std::string& url) {
        if (auto self = weak.lock()) self->openLiveRoom(url);
    });
    return cell;
}

// Opens the home page of the chosen host. Both sections reduce to a uid and share the push below,
// but only the featured card reports an event first.
void OVHostListVC::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                          const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    std::int64_t uid = 0;
    if (indexPath.section() == 0) {
        if (!mainHost_) return;
        uid = mainHost_->uid;
        OVBaseViewController::eventHostMain(mainHost_->nickname);
    } else {
        const auto i = static_cast<std::size_t>(indexPath.item());
        auto host = i < dataArray().size() ? as<OVTweetHostModel>(dataArray()[i]) : nullptr;
        if (!host) return;
        uid = host->uid;
    }
    auto navigation = navigationController();
    if (!navigation) return;
    // The home page lives above this library: it is made through the link router's builder.
    auto home = OVAppInnerJumpHelper::screenFor({"OVTweetHomeVC", {{"uid", std::to_string(uid)}, {"userType", "2"}}, {}, {}});
    // Must be set before the push, since the navigation controller reads it while pushing.
    home->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(home, true);
}

// Shared by the grid cells' live-room click and the featured card's delegate call. An empty
// address is ignored, so a host without a room opens nothing.
void OVHostListVC::openLiveRoom(const std::string& url) {
    auto navigation = navigationController();
    if (url.empty() || !navigation) return;
    auto page = New<OVHostHtmlVC>();
    page->setUrlStr(url);
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void OVHostListVC::mainHostCellJumpToLive(OVMainHostCell&, const std::string& liveRoom) { openLiveRoom(liveRoom); }

// The model from the cell is ignored; passing null makes subscriberWithHostModel use the mainHost_
// held here.
void OVHostListVC::mainHostCellSubscriber(OVMainHostCell&, const Ref<OVTweetMainHostModel>&) {
    subscriberWithHostModel(nullptr);
}

// The card is a 16:9 picture plus 48 points: at width 320 that is 320 by 228. A grid cell takes
// half of what remains after 30 points of margins and gap, so 145 by 195, and a row adds up as 10
// + 145 + 10 + 145 + 10 = 320.
std::optional<CGSize> OVHostListVC::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                              UICollectionViewLayout&,
                                                                              const NSIndexPath& indexPath) {
    const double width = UIScreen::mainScreen()->bounds().width();
    if (indexPath.section() == 0) return CGSize{width, width * 9 / 16 + 48};
    const double w = (width - 30) / 2;
    return CGSize{w, w + 50};
}

std::optional<UIEdgeInsets> OVHostListVC::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                    UICollectionViewLayout&,
                                                                                    NSInteger section) {
    // The left and right 10 are part of the 30 subtracted in the item size, so change them
    // together.
    return section == 0 ? UIEdgeInsets{} : UIEdgeInsets{15, 10, 5, 10};
}

std::optional<CGFloat> OVHostListVC::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                            UICollectionViewLayout&,
                                                                                            NSInteger section) {
    return section == 0 ? 0.0 : 10.0;
}

std::optional<CGFloat> OVHostListVC::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger section) {
    // This is a minimum. The two columns leave 10 points between them, which is above 5, so both
    // still fit on one row.
    return section == 0 ? 0.0 : 5.0;
}
