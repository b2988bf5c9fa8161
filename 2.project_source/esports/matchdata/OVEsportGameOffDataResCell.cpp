/*
 * Draws two comparison rows, money above output, with a pair of bars in each. setupLayout has to
 * run before setLeftData, since it creates the labels and bars and gives the bars their width
 * constraints. setLeftData then writes the numbers as text, turns each pair into fractions with
 * barShare and passes fraction times fullBarLength to setBarWidth. The inner ends of the bars stay
 * pinned beside the caption, so a new width moves the outer end alone.
 */
#include "esports/matchdata/OVEsportGameOffDataResCell.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportGameOffDataResCell);

namespace {
Ref<UILabel> resCellLabel(CGFloat size, const char* hex, NSTextAlignment alignment, const std::string& text = "") {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    label->setTextAlignment(alignment);
    label->setText(text);
    return label;
}

Ref<UIView> resCellBar(const char* hex) {
    auto bar = New<UIView>();
    bar->setBackgroundColor(UIColor_HexString::colorWithHexString(hex));
    return bar;
}

// Used both for the constraints and in fullBarLength; the two have to agree, or a full bar would
// miss its margin at the screen edge.
constexpr CGFloat kResCellCaptionWidth = 90;
constexpr CGFloat kResCellBarGap = 8;
}  // namespace

OVEsportGameOffDataResCell::OVEsportGameOffDataResCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

float OVEsportGameOffDataResCell::fullBarLength() {
    // Takes the screen's width rather than the cell's, so it can be static and run before layout;
    // the cell is assumed to span the screen. A width of 320 gives 115 - 8 - 20 = 87.
    const double width = UIScreen::mainScreen()->bounds().size.width;
    return static_cast<float>((width - kResCellCaptionWidth) * 0.5 - kResCellBarGap - 20);
}

float OVEsportGameOffDataResCell::barShare(std::int64_t part, std::int64_t other) {
    // Summed in double: a hostile reply's huge values must not overflow.
    const double total = static_cast<double>(part) + static_cast<double>(other);
    // The test avoids 0/0, whose NaN would also slip past the comparison with 0 below.
    const float share = total == 0 ? 0.0f : static_cast<float>(static_cast<double>(part) / total);
    // 30000 against 20000 gives 0.6 and 0.4; 0 against 20000 gives the stub 0.03 and 1, so the two
    // shares need not add up to 1.
    return share == 0.0f ? 0.03f : share;
}

void OVEsportGameOffDataResCell::setupLayout() {
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    panel_ = New<UIView>();
    panel_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    contentView()->addSubview(panel_);
    makeConstraints(panel_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(contentView());
        // The 5 points left free at the top show the grey background as a divider above the white
        // panel.
        make.top().equalTo(contentView()).offset(5);
    });

    titleLabel_ = resCellLabel(16, "0x000000", NSTextAlignment::Natural, "团队资源输出对比");
    moneyTitleLabel_ = resCellLabel(14, "0x333333", NSTextAlignment::Center, "团队经济对比");
    outputTitleLabel_ = resCellLabel(14, "0x333333", NSTextAlignment::Center, "团队输出对比");
    leftMoneyLabel_ = resCellLabel(12, "0x56a6d8", NSTextAlignment::Right);
    rightMoneyLabel_ = resCellLabel(12, "0x45c0c7", NSTextAlignment::Left);
    leftOutputLabel_ = resCellLabel(12, "0xdb4d4c", NSTextAlignment::Right);
    rightOutputLabel_ = resCellLabel(12, "0xeca539", NSTextAlignment::Left);
    leftMoneyLine_ = resCellBar("0x56a6d8");
    rightMoneyLine_ = resCellBar("0x45c0c7");
    leftOutputLine_ = resCellBar("0xdb4d4c");
    rightOutputLine_ = resCellBar("0xeca539");
    // Spelled out as Ref<UIView>, because labels and bars have different types and the list needs
    // a single one.
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             titleLabel_, moneyTitleLabel_, outputTitleLabel_, leftMoneyLabel_, rightMoneyLabel_, leftOutputLabel_,
             rightOutputLabel_, leftMoneyLine_, rightMoneyLine_, leftOutputLine_, rightOutputLine_}) {
        panel_->addSubview(view);
    }

    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(panel_).offset(10);
        make.top().equalTo(panel_);
        make.height().equalTo(40);
    });
    makeConstraints(moneyTitleLabel_, [&](ConstraintMaker& make) {
        // A fixed width keeps the bars of both rows starting at the same distance from the centre,
        // whatever the caption says.
        make.width().equalTo(kResCellCaptionWidth);
        make.centerX().equalTo(panel_);
        make.top().equalTo(panel_).offset(60);
    });
    makeConstraints(outputTitleLabel_, [&](ConstraintMaker& make) {
        make.width().equalTo(kResCellCaptionWidth);
        make.centerX().equalTo(panel_);
        make.top().equalTo(moneyTitleLabel_->layoutBottom()).offset(20);
    });
    layoutRow(moneyTitleLabel_, leftMoneyLine_, rightMoneyLine_, leftMoneyLabel_, rightMoneyLabel_);
    layoutRow(outputTitleLabel_, leftOutputLine_, rightOutputLine_, leftOutputLabel_, rightOutputLabel_);
}

void OVEsportGameOffDataResCell::layoutRow(const Ref<UILabel>& caption, const Ref<UIView>& leftLine,
                                           const Ref<UIView>& rightLine, const Ref<UILabel>& leftValue,
                                           const Ref<UILabel>& rightValue) {
    const CGFloat full = fullBarLength();
    makeConstraints(leftLine, [&](ConstraintMaker& make) {
        make.height().equalTo(5);
        // A starting width; setBarWidth later changes this same constraint.
        make.width().equalTo(full);
        make.bottom().equalTo(caption);
        make.right().equalTo(caption->layoutLeft()).offset(-kResCellBarGap);
    });
    makeConstraints(rightLine, [&](ConstraintMaker& make) {
        make.height().equalTo(5);
        make.width().equalTo(full);
        make.bottom().equalTo(caption);
        make.left().equalTo(caption->layoutRight()).offset(kResCellBarGap);
    });
    makeConstraints(leftValue, [&](ConstraintMaker& make) {
        make.right().equalTo(caption->layoutLeft()).offset(-kResCellBarGap);
        // The bar is 5 high and ends level with the caption's bottom, so the value ends 9 points
        // above that bottom.
        make.bottom().equalTo(leftLine->layoutTop()).offset(-4);
    });
    makeConstraints(rightValue, [&](ConstraintMaker& make) {
        make.left().equalTo(caption->layoutRight()).offset(kResCellBarGap);
        make.bottom().equalTo(rightLine->layoutTop()).offset(-4);
    });
}

void OVEsportGameOffDataResCell::setBarWidth(const Ref<UIView>& bar, float width) {
    // Updates the existing width constraint; making a new one would leave two widths in conflict.
    updateConstraints(bar, [&](ConstraintMaker& make) { make.width().equalTo(static_cast<CGFloat>(width)); });
}

void OVEsportGameOffDataResCell::setLeftData(const OVEsportTeamMatchOffDataModel& left,
                                             const OVEsportTeamMatchOffDataModel& right) {
    leftMoneyLabel_->setText(std::to_string(left.money));
    leftOutputLabel_->setText(std::to_string(left.output));
    rightMoneyLabel_->setText(std::to_string(right.money));
    rightOutputLabel_->setText(std::to_string(right.output));

    const float full = fullBarLength();
    // The bar's own team goes first in barShare. With 87 points of room, 30000 against 20000 gives
    // bars of 52.2 and 34.8 points.
    setBarWidth(leftMoneyLine_, full * barShare(left.money, right.money));
    setBarWidth(rightMoneyLine_, full * barShare(right.money, left.money));
    setBarWidth(leftOutputLine_, full * barShare(left.output, right.output));
    setBarWidth(rightOutputLine_, full * barShare(right.output, left.output));
    setNeedsLayout();
}
