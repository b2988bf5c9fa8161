#include "userhome/message/OVTweetMessageListVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetMessageNoReadOfDynamicModel.h"
#include "community/model/OVTweetMessageNoReadOfDynamicOrgContentModel.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/message/OVMessageBaseCell.h"

OV_REGISTER_CLASS(OVTweetMessageListVC);

namespace {
// Notifications open the list through the router.
OV_JUMP_SCREEN_BUILDER(OVTweetMessageListVC, [](const OVJumpScreenRequest& request) {
    auto list = OVTweetMessageListVC::listOfKind(static_cast<int>(request.integer("tweetNoReadType")));
    return std::static_pointer_cast<UIViewController>(list);
});
}  // namespace

Ref<OVTweetMessageListVC> OVTweetMessageListVC::listOfKind(int kind) {
    auto list = New<OVTweetMessageListVC>();
    list->setTweetNoReadType(kind);
    return list;
}

Value OVTweetMessageListVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_4ParamsWithType(tweetNoReadType_, start, limit);
}

int OVTweetMessageListVC::messageType() {
    return tweetNoReadType_ >= kKindLikes && tweetNoReadType_ <= kKindMentions ? 6 - tweetNoReadType_ : -1;
}

ModelClass OVTweetMessageListVC::rowClass() { return ModelClass::of<OVTweetMessageNoReadOfDynamicModel>(); }

void OVTweetMessageListVC::viewDidLoad() {
    OVMessageBaseVC::viewDidLoad();
    const char* title = tweetNoReadType_ == kKindLikes      ? "favor_me"
                        : tweetNoReadType_ == kKindComments ? "comment_me"
                                                            : "@ofme";
    setTitle(NSBundle_Orvyn::ovLocalizedString(title));
    if (tweetNoReadType_ >= kKindLikes && tweetNoReadType_ <= kKindMentions) {
        setCellIdentifier("OVMessageBaseCell");
        setCellClassName("OVMessageBaseCell");
    }
}

Ref<OVTweetMessageNoReadOfDynamicModel> OVTweetMessageListVC::noticeAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return nullptr;
    return std::dynamic_pointer_cast<OVTweetMessageNoReadOfDynamicModel>(dataArray()[static_cast<std::size_t>(row)]);
}

Ref<UITableViewCell> OVTweetMessageListVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
    auto cell = OVMessageBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVMessageBaseCell>(cell);
    auto notice = noticeAt(indexPath.row());
    if (!row || !notice) return cell;
    row->hidenBottomLine(false);
    row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    row->msgLabel()->setText(notice->msg);
    row->setTime(static_cast<double>(notice->add_time));
    UIImageView_WebCache::setImageWithURL(row->avator(), notice->from_photourl,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    row->showVWithMedals(notice->medal);
    row->showMedals(notice->medal);
    row->nameLabel()->setText(notice->from_username);
    Weak<OVTweetMessageListVC> weak = weakSelf<OVTweetMessageListVC>();
    const std::int64_t sender = notice->from_uid;
    row->clickAvatar = [weak, sender] {
        if (auto self = weak.lock()) self->jumpToUserHomePage(sender);
    };
    return cell;
}

std::optional<CGFloat> OVTweetMessageListVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                             const NSIndexPath& indexPath) {
    auto notice = noticeAt(indexPath.row());
    return OVMessageBaseCell::getHeightWithMsg(notice ? notice->msg : std::string());
}

void OVTweetMessageListVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    auto notice = noticeAt(indexPath.row());
    auto nav = navigationController();
    // Without the entry there is nothing to open (an id of 0 would open a
    // page that can only fail).
    if (!notice || !nav || !notice->orgcontent || notice->orgcontent->content_id <= 0) return;
    OVJumpScreenRequest request;
    request.screen = kTweetDetailScreen;
    request.texts["id"] = std::to_string(notice->orgcontent->content_id);
    if (auto detail = OVAppInnerJumpHelper::screenFor(request)) nav->pushViewController(detail, true);
}

void OVTweetMessageListVC::jumpToUserHomePage(std::int64_t uid) {
    if (uid > 0) OVTweetHomeVC::pushUserOrClanHome(navigationController(), uid);
}

std::string OVTweetMessageListVC::segmentTitle() {
    const char* key = tweetNoReadType_ == kKindLikes ? "favor" : tweetNoReadType_ == kKindComments ? "comment" : "@me";
    return NSBundle_Orvyn::ovLocalizedString(key);
}

Ref<UIScrollView> OVTweetMessageListVC::streachScrollView() { return tableView(); }
