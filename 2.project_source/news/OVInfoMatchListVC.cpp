/*
 * Loads a league's teams into the list array and shows them as a podium, a heading and the
 * remaining teams. refreshData and moreData choose the year or the season request, and both
 * requests end in takeReply, which updates the array and settles the empty state. The table
 * methods derive sections, rows and texts from that array. Team cells are created without content
 * and filled just before they are displayed.
 */
#include "news/OVInfoMatchListVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/staticData/OVDBClansLogoService.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/OVClansRankModelRsp.h"
#include "news/OVInfoMatchRankCell.h"
#include "news/OVInfoMatchRankHeader.h"
#include "news/OVInfoMatchTopCell.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVInfoMatchListVC);

namespace {
// Section count, row count, podium loop and the index offset of the team rows all rest on this
// number, so they stay in step.
constexpr std::size_t kMatchListPodiumPlaces = 3;
}  // namespace

void OVInfoMatchListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    // Read once here, so the table is ready before a subclass starts its first load after calling
    // this method.
    dicLogos_ = OVDBClansLogoService::getClansLogo();
}

Ref<OVPersonalNoneReplyView> OVInfoMatchListVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText(NSBundle_Orvyn::ovLocalizedString("MatchListTip_matchNoStart"));
    }
    return noneDataView_;
}

void OVInfoMatchListVC::refreshData() {
    if (isYearRank_) {
        loadYearData(true);
    } else {
        loadQuarzData(true);
    }
}

void OVInfoMatchListVC::moreData() {
    if (isYearRank_) {
        loadYearData(false);
    } else {
        loadQuarzData(false);
    }
}

// The replace flag travels with the request by value: true makes the reply's teams replace the
// list, false appends them. The weak reference lets the page go away while the request is still
// running.
void OVInfoMatchListVC::loadYearData(bool replace) {
    Weak<OVInfoMatchListVC> weak = weakSelf<OVInfoMatchListVC>();
    OVPersonalGameApiClient::queryClanYearRankSuccess(
        [weak, replace](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weak.lock()) self->takeReply(reply, replace);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failure takes the same path with no reply, so the refresh still ends and the empty
            // state is still updated while the listed teams stay.
            if (auto self = weak.lock()) self->takeReply(nullptr, false);
        });
}

void OVInfoMatchListVC::loadQuarzData(bool replace) {
    Weak<OVInfoMatchListVC> weak = weakSelf<OVInfoMatchListVC>();
    OVPersonalGameApiClient::queryClanQuarterRankWithMatchId(
        rplGameId_,
        [weak, replace](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weak.lock()) self->takeReply(reply, replace);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->takeReply(nullptr, false);
        });
}

void OVInfoMatchListVC::takeReply(const Ref<NSObject>& reply, bool replace) {
    // Runs ahead of the checks, so that rejected replies and failures go through it too.
    afterRequstBeforeReloadData();
    auto rsp = as<OVClansRankModelRsp>(reply);
    if (rsp && rsp->code == 0 && !rsp->data.empty()) {
        // The old teams are dropped only once the reply has proved usable; clearing earlier would
        // blank the page on an error.
        if (replace) dataArray().clear();
        for (const auto& clan : rsp->data) {
            // Null entries are left out, because the section and row counts take each array
            // element for a team.
            if (clan) dataArray().push_back(clan);
        }
        if (tableView()) tableView()->reloadData();
    }
    showEmptyStateIfNeeded();
}

void OVInfoMatchListVC::showEmptyStateIfNeeded() {
    if (!tableView()) return;
    // A null background view takes the tip away again once teams have arrived.
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

// Gives null for an index past the end or an element of another type, so callers need just one
// check. The const_cast is there because dataArray() is not const; the array is only read.
Ref<OVClansRankModel> OVInfoMatchListVC::clanAt(std::size_t index) const {
    auto& rows = const_cast<OVInfoMatchListVC*>(this)->dataArray();
    return index < rows.size() ? as<OVClansRankModel>(rows[index]) : nullptr;
}

std::string OVInfoMatchListVC::scoreTextOf(const OVClansRankModel& clan) const {
    // isYearRank_ is read again here at display time, so switching it after a load would show the
    // other score field for teams already listed.
    return std::to_string(isYearRank_ ? clan.quarter_score : clan.quarter_score_season);
}

std::string OVInfoMatchListVC::logoURLOf(const OVClansRankModel& clan, bool fallBackToModel) const {
    auto found = dicLogos_.find(std::to_string(clan.logo_id));
    if (found != dicLogos_.end()) return found->second;
    return fallBackToModel ? clan.logoIdUrl() : std::string();
}

NSInteger OVInfoMatchListVC::numberOfSectionsInTableView(UITableView&) {
    const std::size_t count = dataArray().size();
    if (count == 0) return 0;
    // Three teams fit on the podium and give one section; a fourth adds the heading and one team
    // row, hence three sections.
    return count <= kMatchListPodiumPlaces ? 1 : 3;
}

NSInteger OVInfoMatchListVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    const std::size_t count = dataArray().size();
    // The test comes before the subtraction because the count is unsigned: 2 - 3 would wrap to a
    // huge row count.
    if (section == 2) return count > kMatchListPodiumPlaces ? static_cast<NSInteger>(count - kMatchListPodiumPlaces) : 0;
    return count == 0 ? 0 : 1;
}

Ref<UITableViewCell> OVInfoMatchListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                      const NSIndexPath& indexPath) {
    // Each section has its own reuse identifier, so a dequeued cell has the right type. It can be
    // returned as it is, since tableViewWillDisplayCell sets the texts and logos and the heading
    // keeps its own.
    if (indexPath.section() == 0) {
        if (auto cell = tableView.dequeueReusableCellWithIdentifier(kTopCellIdentifier)) return cell;
        return New<OVInfoMatchTopCell>(cellStyle(), kTopCellIdentifier);
    }
    if (indexPath.section() == 1) {
        if (auto cell = tableView.dequeueReusableCellWithIdentifier(kHeaderIdentifier)) return cell;
        auto header = New<OVInfoMatchRankHeader>(UITableViewCellStyle::Default, kHeaderIdentifier);
        header->setSelectionStyle(UITableViewCellSelectionStyle::None);
        return header;
    }
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(kRankCellIdentifier)) return cell;
    auto row = New<OVInfoMatchRankCell>(cellStyle(), kRankCellIdentifier);
    row->hidenBottomLine(false);
    row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe8e8ea", 1));
    return row;
}

std::optional<CGFloat> OVInfoMatchListVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return OVInfoMatchTopCell::getHeight();
    if (indexPath.section() == 1) return OVInfoMatchRankHeader::cellHeight();
    return cellHeight();
}

void OVInfoMatchListVC::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
    // The podium is recognised by the cell's type and takes the first three array entries in
    // order.
    if (auto* podium = dynamic_cast<OVInfoMatchTopCell*>(&cell)) {
        for (std::size_t place = 0; place < kMatchListPodiumPlaces; ++place) {
            auto clan = clanAt(place);
            // With two teams the loop stops at the third place, which stays blank because the
            // podium cell empties its places on reuse.
            if (!clan) break;
            const auto score = scoreTextOf(*clan);
            // The podium does without the model's own address: a logo id missing from the table
            // gives an empty URL, and the cell then shows no logo.
            const auto logo = logoURLOf(*clan, false);
            switch (place) {
                case 0: podium->setFirName(clan->name, score, logo); break;
                case 1: podium->setSecName(clan->name, score, logo); break;
                default: podium->setThrName(clan->name, score, logo); break;
            }
        }
        return;
    }
    auto* row = dynamic_cast<OVInfoMatchRankCell*>(&cell);
    if (!row || indexPath.section() != 2) return;
    // Row 0 of the last section is array entry 3 and is labelled place 4.
    const std::size_t index = static_cast<std::size_t>(indexPath.row()) + kMatchListPodiumPlaces;
    auto clan = clanAt(index);
    if (!clan) return;
    row->rank()->setText(std::to_string(index + 1));
    row->name()->setText(clan->name);
    row->point()->setText(scoreTextOf(*clan));
    // Team rows fall back to the model's own logo address and show a default picture until the
    // logo has loaded.
    UIImageView_WebCache::setImageWithURL(row->badge(), logoURLOf(*clan, true),
                                          UIImage_Orvyn::ovImageNamed("default_info_img"));
}

void OVInfoMatchListVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}
