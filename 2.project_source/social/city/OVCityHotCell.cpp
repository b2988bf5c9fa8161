/*
 * Arranges city values as rows of rounded labels and reports taps. The static size functions let a
 * table compute the row height without a cell, so they must agree with the tile frames in
 * setHotCityData. A tap travels from the label's tag through tapTile to the block.
 */
#include "social/city/OVCityHotCell.h"

#include <cmath>

#include "foundation/ValueAccess.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr double kHotTileHeight = 35;
constexpr double kHotLineHeight = 45;
constexpr std::size_t kHotTilesPerLine = 4;
}  // namespace

// Takes 15 for the left margin, 30 for three gaps of 10 and 25 for the right side, then divides by
// four. A 375 wide screen gives 305 / 4 = 76.25, rounded up to 77.
double OVCityHotCell::getWidth() { return std::ceil((UIScreen::mainScreen()->bounds().width() - 15 - 25 - 30) * 0.25); }

double OVCityHotCell::getHeight(std::size_t hotCount) {
    // Zero to three cities still take one full line: 45 + 10. Five cities need two lines, 2 * 45 +
    // 10 = 100.
    if (hotCount < kHotTilesPerLine) return 55;
    return kHotLineHeight * std::ceil(static_cast<double>(hotCount) / kHotTilesPerLine) + 10;
}

void OVCityHotCell::setHotCityData(std::vector<Value> cities) {
    // A reused cell still carries its former tiles, which would otherwise lie under the new ones.
    for (const auto& label : cityLabel_) label->removeFromSuperview();
    cityLabel_.clear();
    cityData_ = std::move(cities);
    const double width = getWidth();
    Weak<OVCityHotCell> weak = weakSelf<OVCityHotCell>();
    for (std::size_t i = 0; i < cityData_.size(); ++i) {
        auto label = New<UILabel>(CGRect{(width + 10) * static_cast<double>(i % kHotTilesPerLine) + 15,
                                         static_cast<double>(i / kHotTilesPerLine) * kHotLineHeight + 10, width,
                                         kHotTileHeight});
        label->setBackgroundColor(UIColor::whiteColor());
        label->layer()->setCornerRadius(3);
        label->setClipsToBounds(true);
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(UIColor::blackColor());
        label->setTextAlignment(NSTextAlignment::Center);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setText(stringForKey(cityData_[i], "name"));
        label->setTag(kTileTagBase + static_cast<std::int64_t>(i));
        label->setUserInteractionEnabled(true);
        const std::int64_t tag = label->tag();
        // The cell holds the label and the label its recognizer, so a strong capture would keep
        // the cell alive in a cycle.
        label->addGestureRecognizer(New<UITapGestureRecognizer>([weak, tag](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->tapTile(tag);
        }));
        contentView()->addSubview(label);
        cityLabel_.push_back(label);
    }
}

void OVCityHotCell::tapTile(std::int64_t tag) {
    const auto index = tag - kTileTagBase;
    if (index < 0 || static_cast<std::size_t>(index) >= cityData_.size() || !hotCityBlock_) return;
    hotCityBlock_(cityData_[static_cast<std::size_t>(index)]);
}
