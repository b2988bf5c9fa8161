/*
 * Shows average and highest battle power, each with its rank, as a grid of two columns and two
 * rows. setupLayout picks the font size and creates the labels, and the setters later rebuild the
 * text of one label each. Titles and labels share an index, so the title order, the grid position
 * and the index used in each setter have to change together.
 */
#include "gamedata/record/cells/OVPersonalRpgPowerCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
// The index runs along the rows: average power, its rank, highest power, its rank. setupLayout
// reads one entry per label, so labels_ must not outgrow this list.
constexpr const char* kRpgPowerTitles[] = {"平均战斗力: ", "排名: ", "最高战斗力: ", "排名: "};
}  // namespace

std::string OVPersonalRpgPowerCell::rankText(std::int64_t rank) {
    // Only 0 means unranked; any other value is printed as it is.
    return rank == 0 ? std::string("未上榜") : std::to_string(rank);
}

void OVPersonalRpgPowerCell::setupLayout() {
    const unsigned device = UIDevice_Category::currentResolution();
    // Set before the loop because buildAttributeStr reads it for each label.
    fontSize_ = device == 6 ? 17 : (device == 7 ? 18 : 15);
    auto content = contentView();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        auto label = New<UILabel>();
        label->setAdjustsFontSizeToFitWidth(true);
        content->addSubview(label);
        const bool even = i % 2 == 0;
        makeConstraints(label, [&](ConstraintMaker& make) {
            // Even indexes take the left half and odd ones the right, both inset by 20 points.
            if (even) {
                make.left().equalTo(content).offset(20);
                make.right().equalTo(content->layoutCenterX());
            } else {
                make.left().equalTo(content->layoutCenterX()).offset(20);
                make.right().equalTo(content);
            }
            // The second row hangs off labels_[1], which the previous passes have already stored.
            // The rows cover 10 to 40 and 40 to 70 points.
            if (i < 2) make.top().equalTo(content).offset(10);
            else make.top().equalTo(labels_[1]->layoutBottom());
            make.height().equalTo(30);
        });
        labels_[i] = label;
        label->setAttributedText(buildAttributeStr(kRpgPowerTitles[i], "0"));
    }
}

// Title and value become two runs in one string with the same font, so only the colour sets the
// figure apart.
Ref<NSAttributedString> OVPersonalRpgPowerCell::buildAttributeStr(const std::string& title,
                                                                  const std::string& value) const {
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(fontSize_);
    plain.foregroundColor = UIColor::blackColor();
    NSTextAttributes figure;
    figure.font = plain.font;
    figure.foregroundColor = UIColor_HexString::colorWithHexString("0x339bea");
    auto text = NSMutableAttributedString::withString(title, plain);
    text->append(value, figure);
    return text;
}

// The whole text is replaced, title included, because the label holds both as one attributed
// string.
void OVPersonalRpgPowerCell::setAvePower(std::int64_t power) {
    labels_[0]->setAttributedText(buildAttributeStr(kRpgPowerTitles[0], std::to_string(power)));
}
void OVPersonalRpgPowerCell::setAveRank(std::int64_t rank) {
    labels_[1]->setAttributedText(buildAttributeStr(kRpgPowerTitles[1], rankText(rank)));
}
void OVPersonalRpgPowerCell::setMaxPower(std::int64_t power) {
    labels_[2]->setAttributedText(buildAttributeStr(kRpgPowerTitles[2], std::to_string(power)));
}
void OVPersonalRpgPowerCell::setMaxRank(std::int64_t rank) {
    labels_[3]->setAttributedText(buildAttributeStr(kRpgPowerTitles[3], rankText(rank)));
}
