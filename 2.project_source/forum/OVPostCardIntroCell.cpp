/*
 * Shows an icon beside a name that may wrap, and computes the row height that name needs. The
 * height is worked out before a cell is laid out, so heightForName and layoutSubviews share the
 * same margins and must agree on the font. A change to one of them has to be made in the other.
 */
#include "forum/OVPostCardIntroCell.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIColor.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// OVPostCardIntroVC names this class by string in setCellClassName, so the two names must match.
OV_REGISTER_CLASS(OVPostCardIntroCell);

namespace {
constexpr double kCardIntroNameLeft = 60;
constexpr double kCardIntroNameRight = 10;
constexpr double kCardIntroNameMargin = 10;
// The disclosure indicator takes this much of the row's width.
constexpr double kCardIntroAccessoryWidth = 33;
}  // namespace

OVPostCardIntroCell::OVPostCardIntroCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVPostCardIntroCell::setupLayout() {
    setBackgroundColor(UIColor::whiteColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    iconImg_ = New<UIImageView>();
    nameLabel_ = New<UILabel>();
    // Zero lifts the line limit, which lets a long name use the whole height that heightForName
    // reserved.
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    nameLabel_->setFont(UIFont::systemFontOfSize(12));
    contentView()->addSubview(iconImg_);
    contentView()->addSubview(nameLabel_);
}

void OVPostCardIntroCell::displayData(const std::string& name) {
    nameLabel_->setText(name);
    setNeedsLayout();
}

void OVPostCardIntroCell::setIcon(const std::string& url) { UIImageView_WebCache::setImageWithURL(iconImg_, url, nullptr); }

double OVPostCardIntroCell::heightForName(const std::string& name, double tableWidth) {
    // The width left for the name: a 375 point table gives 375 - 33 - 60 - 10 = 272.
    const double width = tableWidth - kCardIntroAccessoryWidth - kCardIntroNameLeft - kCardIntroNameRight;
    // An empty name is measured as one blank, so its row keeps the height of a line. Rounding up
    // keeps a fraction of a point from cutting the last line.
    const double text = std::ceil(TextMetrics::sizeOfText(name.empty() ? " " : name, UIFont::systemFontOfSize(12), width).height);
    return text + 2 * kCardIntroNameMargin;
}

void OVPostCardIntroCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    iconImg_->setFrame(CGRect{20, (b.height() - 30) / 2, 30, 30});
    nameLabel_->setFrame(CGRect{kCardIntroNameLeft, kCardIntroNameMargin,
                                std::max<CGFloat>(0, b.width() - kCardIntroNameLeft - kCardIntroNameRight),
                                std::max<CGFloat>(0, b.height() - 2 * kCardIntroNameMargin)});
}
