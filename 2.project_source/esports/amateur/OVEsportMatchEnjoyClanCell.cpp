/*
 * Fills one table row with a team's name, its captain and its member count. The labels are made on
 * first use by their getters, and setupLayout then places them in the content view. showJoinClan
 * rewrites every text on each call, so a reused row keeps nothing of the team it showed before.
 */
#include "esports/amateur/OVEsportMatchEnjoyClanCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/ValueAccess.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchEnjoyClanCell);

namespace {
Ref<UILabel> makeLabel(const char* color, CGFloat size) {
    auto label = New<UILabel>();
    label->setTextColor(UIColor_HexString::colorWithHexString(color));
    label->setFont(UIFont::systemFontOfSize(size));
    return label;
}
}  // namespace

const Ref<UILabel>& OVEsportMatchEnjoyClanCell::nameLabel() {
    if (!nameLabel_) nameLabel_ = makeLabel("0x333333", 14);
    return nameLabel_;
}

const Ref<UILabel>& OVEsportMatchEnjoyClanCell::captainLabel() {
    if (!captainLabel_) captainLabel_ = makeLabel("0x999999", 12);
    return captainLabel_;
}

const Ref<UILabel>& OVEsportMatchEnjoyClanCell::memberNumLabel() {
    if (!memberNumLabel_) memberNumLabel_ = makeLabel("0x333333", 14);
    return memberNumLabel_;
}

void OVEsportMatchEnjoyClanCell::setupLayout() {
    contentView()->addSubview(nameLabel());
    contentView()->addSubview(captainLabel());
    contentView()->addSubview(memberNumLabel());
    // The blocks below read the label fields directly, which works because the getters called
    // above have already created the labels and put them in the content view.
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.top().equalTo(10);
    });
    makeConstraints(captainLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutLeft());
        make.top().equalTo(nameLabel_->layoutBottom()).offset(5);
    });
    makeConstraints(memberNumLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(contentView());
        make.right().equalTo(-10);
    });
}

// A null model or a model without a team still gives a full row: an empty name, the captain
// caption with nothing after it, and a count of "0/7".
void OVEsportMatchEnjoyClanCell::showJoinClan(const Ref<OVEsportMatchDayJoinClanModel>& joinClan) {
    const Ref<OVEsportTeamModel> team = joinClan ? joinClan->team : nullptr;
    nameLabel()->setText(team ? team->name : std::string());
    std::string captain;
    if (team && team->leader.is_object()) captain = stringForKey(team->leader, "name");
    captainLabel()->setText("队长：" + captain);
    const std::string count = std::to_string(team ? team->members.size() : 0);
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(14);
    plain.foregroundColor = UIColor_HexString::colorWithHexString("0x333333");
    auto text = NSMutableAttributedString::withString(count + "/7", plain);
    NSTextAttributes highlighted = plain;
    highlighted.foregroundColor = UIColor_HexString::colorWithHexString("0xef7000");
    // Only the count in front of the slash turns orange. Its byte length serves as the range
    // length because digits take one byte each: five members give "5/7" and the range {0, 1}.
    text->addAttributes(highlighted, NSRange{0, count.size()});
    memberNumLabel()->setAttributedText(text);
}
