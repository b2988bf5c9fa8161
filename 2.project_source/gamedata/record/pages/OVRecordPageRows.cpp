/*
 * Builds rows, a header and a bar button for a table screen and holds no state of its own: what to
 * show comes in as arguments. Rows are dequeued under an identifier made from their position, so a
 * cell serves again just where it was first used. The card row is built on the plain holder row,
 * which moves a view supplied by the caller into the cell, while the player row has its own cell
 * class.
 */
#include "gamedata/record/pages/OVRecordPageRows.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVHeroModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/OVServerInfoConstant.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/record/card/OVPersonalGameCardView.h"
#include "gamedata/record/cells/OVNormalGameInfoCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

std::string OVRecordPageRows::cellIdentifier(const NSIndexPath& indexPath) {
    // The dash keeps positions apart: section 1 row 11 gives "1-11" and section 11 row 1 gives
    // "11-1", where bare digits would give "111" for both.
    return std::to_string(indexPath.section()) + "-" + std::to_string(indexPath.row());
}

Ref<UITableViewCell> OVRecordPageRows::holderCell(UITableView& tableView, const NSIndexPath& indexPath,
                                                  const Ref<UIView>& content) {
    const auto identifier = cellIdentifier(indexPath);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = New<UITableViewCell>(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(UIColor::whiteColor());
    }
    // A view has one parent, so it moves only when it sits elsewhere; a reused cell that already
    // holds it keeps the view and its constraints untouched. A null content gives an empty row.
    if (content && content->superview() != cell->contentView()) {
        content->removeFromSuperview();
        cell->contentView()->addSubview(content);
        makeConstraints(content, [&](ConstraintMaker& make) { make.edges().equalTo(cell->contentView()); });
    }
    return cell;
}

Ref<UITableViewCell> OVRecordPageRows::playerCell(UITableView& tableView, const NSIndexPath& indexPath,
                                                  const Ref<OVTweetUserHomeModel>& home) {
    const auto identifier = cellIdentifier(indexPath);
    // The cast yields null both when nothing was dequeued and when the cell is of another class;
    // either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<OVNormalGameInfoCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = New<OVNormalGameInfoCell>(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    if (home) cell->setAvatar(home->avatar, home->nickname, home->gender);
    return cell;
}

Ref<UITableViewCell> OVRecordPageRows::cardCell(UITableView& tableView, const NSIndexPath& indexPath,
                                                const Ref<OVPersonalGameCardView>& card,
                                                const Ref<OVProfileAndHistoryProfleModel>& profile,
                                                std::int64_t areaId) {
    // The card must not be null: holderCell accepts a null view, but the calls below go straight
    // to the card.
    auto cell = holderCell(tableView, indexPath, card);
    if (profile) {
        // The tip may still be showing from an earlier call that had no profile.
        card->hideTip();
        card->setProfileAttr(profile);
        if (const auto area = OVServerInfoConstant::sharedInstance()->getserverInfoWithAreaId(areaId)) {
            card->setAreaName(area->areaName);
        }
    } else {
        card->showTipText("暂无个人信息");
    }
    return cell;
}

Ref<UIView> OVRecordPageRows::sectionHeader(const std::string& title, CGFloat width) {
    auto header = New<UIView>(CGRect{0, 0, width, 35});
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    label->setText(title);
    header->addSubview(label);
    // The text is inset by 10 on both sides: in a header 320 wide it runs from 10 to 310.
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(header).offset(10);
        make.right().equalTo(header).offset(-10);
        make.top().bottom().equalTo(header);
    });
    return header;
}

Ref<UIBarButtonItem> OVRecordPageRows::shareItem(const Weak<NSObject>& owner, std::function<void()> share) {
    auto item = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                     owner, [share = std::move(share)](UIBarButtonItem&) {
                                         // Calling an empty std::function would throw, so a button
                                         // without an action does nothing.
                                         if (share) share();
                                     });
    item->setAccessibilityLabel("分享");
    return item;
}

void OVRecordPageRows::openHero(const Ref<UINavigationController>& nav, const Ref<OVHeroModel>& hero) {
    if (!nav || !hero) return;
    auto page = New<OVGameHeroDetailViewController>(hero);
    // The flag is read when the page is pushed, so it has to be set first.
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
}
