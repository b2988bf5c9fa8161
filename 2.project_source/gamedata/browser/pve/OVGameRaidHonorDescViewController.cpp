/*
 * Shows the military ranks as a table with one section per rank and four fixed rows in each.
 * viewDidLoad installs the table and starts the database read on a background queue; the result is
 * handed to the main queue, stored and followed by a reload. Until then the list is an empty
 * optional and the table has no sections. Title rows are built once when their cell is created,
 * while the rank and reward rows are refilled from the model each time a cell is asked for.
 */
#include "gamedata/browser/pve/OVGameRaidHonorDescViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/pve/OVDBPveService.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "gamedata/browser/pve/OVGameRaidHonorDescCell.h"
#include "gamedata/browser/pve/OVGameRaidHonorRewardCell.h"
#include "gamedata/browser/pve/OVPvePictures.h"
#include "gamedata/browser/pve/OVPvePageTable.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVGameRaidHonorDescViewController);

namespace {

Ref<UILabel> columnTitle(const std::string& key) {
    auto label = New<UILabel>();
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    label->setFont(UIFont::systemFontOfSize(15));
    label->setText(NSBundle_Orvyn::ovLocalizedString(key));
    return label;
}

Ref<UIView> titleBand() {
    auto band = New<UIView>();
    band->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0", 0.7f));
    return band;
}

}  // namespace

// Created on first use and the same table from then on, so viewDidLoad and the later reload work
// on one object.
const Ref<UITableView>& OVGameRaidHonorDescViewController::tableView() {
    if (!tableView_) tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    return tableView_;
}

void OVGameRaidHonorDescViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Rpg_honorLevel"));
    // The table gets the page as weak data source and delegate. The page owns the table, so strong
    // references back would keep both alive for good.
    auto self = selfRef<OVGameRaidHonorDescViewController>();
    OVPvePageTable::install(*this, tableView(), "0xffffff",
                            Weak<UITableViewDataSource>(self), Weak<UITableViewDelegate>(self));

    // The background task holds the page weakly: leaving the page during the read lets it go, and
    // the result is then dropped when lock() gives null.
    Weak<OVGameRaidHonorDescViewController> weakSelf = self;
    DispatchQueue::global()->async([weakSelf] {
        auto ranks = OVDBPveService::getAllPveBattleRank();
        // mutable is needed for the move below; in a const lambda the captured vector would be
        // const and std::move would copy it. The member is assigned here on the main queue, where
        // the table callbacks read it, and not on the background queue.
        DispatchQueue::main()->async([weakSelf, ranks = std::move(ranks)]() mutable {
            auto page = weakSelf.lock();
            if (!page) return;
            page->hornorListArray_ = std::move(ranks);
            page->tableView()->reloadData();
        });
    });
}

// A nonzero weakRankValue decides alone and the other two values are ignored. Otherwise baseValue
// 1000 with rankValue 50 gives "1000 ", the localized "before" text and "50"; with rankValue 0 it
// is just "1000 ", trailing space included.
std::string OVGameRaidHonorDescViewController::needTextOfRank(const OVPveBattleRankModel& rank) {
    if (rank.weakRankValue != 0) {
        return NSBundle_Orvyn::ovLocalizedString("Rpg_honorlevel_weekRank") + std::to_string(rank.weakRankValue);
    }
    std::string text = std::to_string(rank.baseValue) + " ";
    if (rank.rankValue != 0) text += NSBundle_Orvyn::ovLocalizedString("before") + std::to_string(rank.rankValue);
    return text;
}

Ref<UIView> OVGameRaidHonorDescViewController::buildHonorDescView() const {
    auto band = titleBand();
    auto left = columnTitle("Rpg_honor_level");
    auto centre = columnTitle("Rpg_honorlevel_need");
    auto right = columnTitle("Rpg_honorlevel_weekreward");
    centre->setTextAlignment(NSTextAlignment::Center);
    right->setTextAlignment(NSTextAlignment::Center);
    for (const auto& label : {left, centre, right}) band->addSubview(label);
    makeConstraints(left, [&](ConstraintMaker& make) {
        // The inset of 10 matches that of the rank picture in OVGameRaidHonorDescCell, so title
        // and picture start at the same x.
        make.left().equalTo(band).offset(10);
        make.top().bottom().equalTo(band);
        make.width().equalTo(band).dividedBy(3);
    });
    makeConstraints(centre, [&](ConstraintMaker& make) {
        make.centerX().top().bottom().equalTo(band);
        make.width().equalTo(band).dividedBy(3);
    });
    makeConstraints(right, [&](ConstraintMaker& make) {
        make.right().top().bottom().equalTo(band);
        make.width().equalTo(band).dividedBy(3);
    });
    return band;
}

Ref<UIView> OVGameRaidHonorDescViewController::buildRewardDescView() const {
    auto band = titleBand();
    auto label = columnTitle("Rpg_honorlevel_reward");
    band->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(band).offset(10);
        make.top().bottom().equalTo(band);
        make.width().equalTo(band).dividedBy(3);
    });
    return band;
}

NSInteger OVGameRaidHonorDescViewController::numberOfSectionsInTableView(UITableView&) {
    // One section per rank; an unread list and an empty one both give 0.
    return hornorListArray_ ? static_cast<NSInteger>(hornorListArray_->size()) : 0;
}

// Row 0 holds the column titles, 1 the rank, 2 the reward title and 3 the reward pictures. The
// cell switch and the height table depend on this order.
NSInteger OVGameRaidHonorDescViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 4; }

Ref<UITableViewCell> OVGameRaidHonorDescViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    const auto row = indexPath.row();
    // Each row kind has its own reuse identifier, such as "identifier1" or "identifier3_1", so a
    // recycled cell already has the class and subviews its row needs. Sharing one would put title
    // bands into rank rows.
    const std::string identifier = "identifier" + std::to_string(row) + (row == 3 ? "_1" : "");
    // The cast gives null both when nothing could be reused and when the cell is of another type;
    // either way a new one is built.
    auto cell = std::dynamic_pointer_cast<OVBaseCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        switch (row) {
        case 1: {
            auto rankCell = New<OVGameRaidHonorDescCell>(UITableViewCellStyle::Default, identifier);
            rankCell->setLeftImgAtLeft();
            rankCell->leftLabel()->setTextColor(UIColor_HexString::colorWithHexString("0xe77e11"));
            cell = rankCell;
            break;
        }
        case 3: cell = New<OVGameRaidHonorRewardCell>(UITableViewCellStyle::Default, identifier); break;
        default: {
            cell = New<OVBaseCell>(UITableViewCellStyle::Default, identifier);
            auto band = row == 0 ? buildHonorDescView() : buildRewardDescView();
            const auto& content = cell->contentView();
            content->addSubview(band);
            makeConstraints(band, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
            break;
        }
        }
        // Set once at creation, since these settings are the same for every rank and stay with the
        // cell when it is reused.
        cell->setBackgroundColor(UIColor::clearColor());
        cell->hidenBottomLine(true);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    const auto section = static_cast<std::size_t>(indexPath.section());
    // A negative section turns into a huge unsigned number and fails the bounds test too. A null
    // list entry likewise returns the cell without filling it.
    if (!hornorListArray_ || section >= hornorListArray_->size() || !(*hornorListArray_)[section]) return cell;
    const auto& rank = *(*hornorListArray_)[section];
    // The cell's type picks the filling. Rows 0 and 2 are plain OVBaseCell objects, match neither
    // branch and keep the band they were built with.
    if (auto rankCell = std::dynamic_pointer_cast<OVGameRaidHonorDescCell>(cell)) {
        rankCell->leftImg()->setImage(OVPvePictures::imageNamed(rank.icon));
        rankCell->leftLabel()->setText(rank.name.value_or(""));
        rankCell->centerLabel()->setText(needTextOfRank(rank));
        if (rank.weakRankValue != 0) {
            // The picture must be cleared because a recycled cell may still show the one set below
            // for another rank.
            rankCell->rightImg()->setImage(nullptr);
            rankCell->rightLabel()->setText(NSBundle_Orvyn::ovLocalizedString("Rpg_honorlevel_weekRankReward"));
        } else {
            rankCell->rightImg()->setImage(UIImage_Orvyn::ovImageNamed("battle_exp"));
            // A payment of 20 reads "X20".
            rankCell->rightLabel()->setText("X" + std::to_string(rank.payment));
        }
    } else if (auto rewardCell = std::dynamic_pointer_cast<OVGameRaidHonorRewardCell>(cell)) {
        rewardCell->leftImgView()->setImage(OVPvePictures::imageNamed(rank.bloodbar));
        rewardCell->honorImgView()->setImage(OVPvePictures::imageNamed(rank.icon));
        rewardCell->setReward(rank.reward);
    }
    return cell;
}

std::optional<CGFloat> OVGameRaidHonorDescViewController::tableViewHeightForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
    // Indexed by row, so the order must follow the row kinds; one rank takes 35 + 55 + 35 + 65 =
    // 190 points. A row outside 0 to 3 gets height 0.
    static constexpr CGFloat kHeights[] = {35, 55, 35, 65};
    const auto row = indexPath.row();
    return row >= 0 && row < 4 ? kHeights[row] : 0;
}

std::optional<CGFloat> OVGameRaidHonorDescViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return 0;
}

void OVGameRaidHonorDescViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
    // Clears the selection at once; a tap has no other effect here.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
