/*
 * Turns a group from either server into slot fills and paints them through one shared routine.
 * setGroupModel reads ready models, setMatchDatas maps raw dictionaries first, and both end in
 * fillSlots, which passes unused slots to clearSlot. setupLayout makes the marks and point labels,
 * which are then refilled rather than rebuilt when the cell is reused. A slot's index is also its
 * team's index in the group, and clanIconTap relies on that.
 */
#include "esports/schedule/OVMatchSchedule16Cell.h"

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/ovEsportGroupTeamModel.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "network/mapping/ModelMapper.h"
#include "gamedata/OVRplMatchGroupInRoundModel.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVMatchSchedule16Cell);

namespace {
constexpr const char* kGroupCellEmptyPoints = "积分：-";
}  // namespace

OVMatchSchedule16Cell::OVMatchSchedule16Cell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVMatchScheduleCardCell(style, std::move(reuseIdentifier)) {}

// The base setup runs first, so the views added here lie above whatever it puts into contentView.
void OVMatchSchedule16Cell::setupLayout() {
    OVMatchScheduleCardCell::setupLayout();
    groupName_ = New<UIImageView>();
    contentView()->addSubview(groupName_);
    Weak<OVMatchSchedule16Cell> weak = weakSelf<OVMatchSchedule16Cell>();
    for (std::size_t k = 0; k < kSlots; ++k) {
        marks_[k] = New<OVMatchScheduleClanSubView>();
        // k is captured by value so that each mark reports its own slot; the weak reference keeps
        // the cell's own subviews from holding the cell alive.
        marks_[k]->addGestureRecognizer(New<UITapGestureRecognizer>([weak, k](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->clanIconTap(k);
        }));
        auto label = New<UILabel>();
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(UIFont::systemFontOfSize(10));
        label->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
        label->setText(kGroupCellEmptyPoints);
        scores_[k] = label;
        contentView()->addSubview(marks_[k]);
        contentView()->addSubview(scores_[k]);
    }
}

void OVMatchSchedule16Cell::layoutSubviews() {
    OVMatchScheduleCardCell::layoutSubviews();
    const CGRect card = cardFrame();
    placeAtImageSize(groupName_, CGPoint{card.minX() + 10, card.minY() - 2});
    // Four 67-point marks spread over the card with equal gaps.
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    // 268 is four marks of 67. On a 375-point screen the gap is (375 - 20 - 268) / 3 = 29, so the
    // first three marks start 10, 106 and 202 points from the card's left edge. The fourth is
    // pinned to the right edge, so any difference between card and screen width goes into the last
    // gap.
    const CGFloat gap = (screenWidth - 20 - 268) / 3;
    for (std::size_t k = 0; k < kSlots; ++k) {
        const CGFloat x = k + 1 < kSlots ? card.minX() + 10 + k * (67 + gap) : card.maxX() - 67;
        const CGRect mark{x, card.minY() + 20, 67, 67};
        marks_[k]->setFrame(mark);
        scores_[k]->setFrame(CGRect{mark.minX(), mark.maxY(), 55, 15});
    }
}

// Alpha returns to 1 because the slot may have been dimmed for an earlier group.
void OVMatchSchedule16Cell::clearSlot(std::size_t slot) {
    marks_[slot]->setAlpha(1);
    scores_[slot]->setAlpha(1);
    marks_[slot]->fill("", "", "");
    scores_[slot]->setText(kGroupCellEmptyPoints);
}

// fills must hold an entry for each slot below count, as fills[k] is read without a check.
void OVMatchSchedule16Cell::fillSlots(const std::vector<SlotFill>& fills, std::size_t count, bool anyPromoted) {
    for (std::size_t k = 0; k < kSlots; ++k) {
        // A reused cell shows nothing of the group it showed before.
        if (k >= count) {
            clearSlot(k);
            continue;
        }
        const SlotFill& f = fills[k];
        // With only the first team promoted the slots get 1, 0.4, 0.4, 0.4; while nobody is
        // promoted all stay at 1.
        const CGFloat alpha = !f.promoted && anyPromoted ? 0.4 : 1;
        marks_[k]->setAlpha(alpha);
        scores_[k]->setAlpha(alpha);
        marks_[k]->fill(f.name, f.logo, f.promoted ? "match_schedule_jinji.png" : "");
        // The dash keeps a slot without a team apart from a team that really has 0 points.
        const std::string value = f.present ? std::to_string(f.score) : "-";
        // The three lists pair up by position: text, font size and colour of each run. An entry
        // added to one needs its partner in the others.
        scores_[k]->setAttributedText(
            OVStrUtil::genAttributeStringWithStrs(std::vector<std::string>{"积分：", value},
                                                 std::vector<std::string>{"10", "10"},
                                                 std::vector<std::string>{"666666", "f49821"}));
    }
}

// A null group yields no fills, so all four slots are cleared.
void OVMatchSchedule16Cell::setGroupModel(const Ref<OVEsportGroupModel>& group) {
    groupModel_ = group;
    std::vector<SlotFill> fills;
    bool anyPromoted = false;
    if (group) {
        // This scan covers the whole team list, so a promoted team beyond the fourth still dims
        // the ones shown.
        for (const auto& entry : group->teams) {
            if (!entry) continue;
            anyPromoted = anyPromoted || entry->isPromoted;
        }
        for (std::size_t k = 0; k < group->teams.size() && k < kSlots; ++k) {
            const auto& entry = group->teams[k];
            SlotFill f;
            if (entry) {
                f.present = entry->team != nullptr;
                f.name = entry->team ? entry->team->name : "";
                f.logo = entry->team ? entry->team->logo : "";
                f.score = entry->score;
                f.promoted = entry->isPromoted;
            }
            // A null entry still adds a blank fill; skipping it would move later teams to a lower
            // slot and a tap would open the wrong team.
            fills.push_back(f);
        }
    }
    fillSlots(fills, fills.size(), anyPromoted);
}

void OVMatchSchedule16Cell::setMatchDatas(const std::vector<Value>& teams) {
    if (teams.empty()) return;
    std::vector<Ref<OVRplMatchGroupInRoundModel>> mapped;
    bool anyPromoted = false;
    for (const Value& dictionary : teams) {
        // A failed mapping stays in the list as null, so the teams after it keep their slots.
        auto team = ModelMapper::modelOfClass<OVRplMatchGroupInRoundModel>(dictionary);
        if (team && team->is_promoted) anyPromoted = true;
        mapped.push_back(team);
    }
    std::vector<SlotFill> fills;
    const std::size_t count = std::min(mapped.size(), kSlots);
    for (std::size_t k = 0; k < count; ++k) {
        SlotFill f;
        if (const auto& team = mapped[k]) {
            // Here presence is judged by the name, since a mapped model can exist without naming a
            // team.
            f.present = !team->name.empty();
            f.name = team->name;
            f.logo = team->logo;
            f.score = team->score;
            f.promoted = team->is_promoted;
        }
        fills.push_back(f);
    }
    fillSlots(fills, count, anyPromoted);
}

// The slot is checked against the team count before indexing, because a mark without a team can be
// tapped too. A uid of 0 stands for no team and goes nowhere.
void OVMatchSchedule16Cell::clanIconTap(std::size_t slot) {
    if (!groupModel_ || slot >= groupModel_->teams.size() || !jumpToTeamHome) return;
    const auto& entry = groupModel_->teams[slot];
    const std::int64_t uid = entry && entry->team ? entry->team->uid : 0;
    if (uid > 0) jumpToTeamHome(uid);
}
