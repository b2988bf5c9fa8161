/*
 * Shows the list of received gifts and leads from each one to its sender. The base class loads
 * pages into dataArray(), itemAt picks the model for a row, and the cell method writes that model
 * into an OVGiftMessageCell. Both a tap on the row and a tap on the avatar push the home page for
 * the sender's uid, and both need a navigation controller to do so.
 */
#include "userhome/message/OVGiftSendMessageVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetMessageOfSendGiftModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/message/OVGiftMessageCell.h"

OV_REGISTER_CLASS(OVGiftSendMessageVC);

namespace {
OV_JUMP_SCREEN_BUILDER(OVGiftSendMessageVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVGiftSendMessageVC>());
});

// Joins a label and an amount, so "Rose" and 3 give "Rose +3".
std::string giftListPlusLine(const std::string& head, std::int64_t amount) {
    return head + " +" + std::to_string(amount);
}
}  // namespace

Value OVGiftSendMessageVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_9ParamsWithStart(start, limit);
}

ModelClass OVGiftSendMessageVC::rowClass() { return ModelClass::of<OVTweetMessageOfSendGiftModel>(); }

void OVGiftSendMessageVC::viewDidLoad() {
    OVMessageBaseVC::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_recgiftTitle"));
    // Both names have to match the cell class that tableViewCellForRowAtIndexPath casts to; with
    // another cell the cast fails and the row stays unfilled.
    setCellIdentifier("OVGiftMessageCell");
    setCellClassName("OVGiftMessageCell");
}

// Returns null for a row out of range or a model of another class, so callers must test the result
// before reading it.
Ref<OVTweetMessageOfSendGiftModel> OVGiftSendMessageVC::itemAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return nullptr;
    return std::dynamic_pointer_cast<OVTweetMessageOfSendGiftModel>(dataArray()[static_cast<std::size_t>(row)]);
}

Ref<UITableViewCell> OVGiftSendMessageVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
    auto cell = OVMessageBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVGiftMessageCell>(cell);
    auto gift = itemAt(indexPath.row());
    // Without the expected cell or model the base's cell goes back as it is, since the table still
    // needs a cell for the row.
    if (!row || !gift) return cell;
    UIImageView_WebCache::setImageWithURL(row->avator(), gift->snd_avatar);
    row->showVWithMedals(gift->medal);
    row->showMedals(gift->medal);
    // The sender in blue, whatever colour the medals give.
    const auto plain = UIColor_HexString::colorWithHexString("0x333333");
    row->nameLabel()->setTextColor(plain);
    NSTextAttributes rest;
    rest.font = row->nameLabel()->font();
    rest.foregroundColor = plain;
    // Copied from the plain attributes so that both parts of the line share the label's font and
    // differ only in colour.
    NSTextAttributes sender = rest;
    sender.foregroundColor = UIColor_HexString::colorWithHexString("0x36a6fa");
    auto name = New<NSMutableAttributedString>();
    name->append(gift->snd_nickname, sender);
    name->append(" " + NSBundle_Orvyn::ovLocalizedString("Home_giftToYou"), rest);
    row->nameLabel()->setAttributedText(name);
    row->setTime(static_cast<double>(gift->stime));
    row->giftNumLabel()->setText(giftListPlusLine(gift->gift_name, gift->gift_num));
    // The charm shown is for the whole gift, not for one piece: a charm of 10 with a count of 3
    // reads "+30".
    row->giftCharmLabel()->setText(
        giftListPlusLine(NSBundle_Orvyn::ovLocalizedString("charmValue"), gift->gift_charm * gift->gift_num));
    UIImageView_WebCache::setImageWithURL(row->giftImgView(), gift->gift_img);
    // The cell keeps this closure, so it holds the screen weakly; a strong reference could keep
    // the screen alive through its own table. The uid is copied, which keeps the tap independent
    // of later changes to dataArray(). Filling the cell again replaces the closure, so a reused
    // row opens its current sender.
    Weak<OVGiftSendMessageVC> weak = weakSelf<OVGiftSendMessageVC>();
    const std::int64_t sender_uid = gift->snd_uid;
    row->clickAvatar = [weak, sender_uid] {
        auto self = weak.lock();
        if (!self || !self->navigationController()) return;
        self->navigationController()->pushViewController(OVTweetHomeVC::getUserOrClanHomeVCWithUid(sender_uid), true);
    };
    return cell;
}

// A fixed height suffices because the gift cell's parts have fixed places and no text of free
// length.
std::optional<CGFloat> OVGiftSendMessageVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVGiftMessageCell::cellHeight();
}

void OVGiftSendMessageVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    // Deselecting comes first so that the row does not stay selected when the checks below end the
    // method early.
    table.deselectRowAtIndexPath(indexPath, true);
    auto gift = itemAt(indexPath.row());
    if (!gift || !navigationController()) return;
    navigationController()->pushViewController(OVTweetHomeVC::getUserOrClanHomeVCWithUid(gift->snd_uid), true);
}
