/*
 * Builds a fixed 50-point row from two grey labels and a hairline, once, when the cell is
 * initialised. The labels occupy 5 to 25 and 25 to 45, leaving the line at 49.5 to end exactly at
 * cellHeight().
 */
#include "community/editor/TweetSendSearchingNotFoundCell.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

void TweetSendSearchingNotFoundCell::didInit() {
    UITableViewCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    const CGFloat width = UIScreen::mainScreen()->bounds().width();
    // Returns the label so that the member shares ownership with the content view.
    auto makeLabel = [&](CGFloat y, const char* key) {
        auto label = New<UILabel>(CGRect{15, y, width, 20});
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
        label->setTextAlignment(NSTextAlignment::Left);
        label->setText(NSBundle_Orvyn::ovLocalizedString(key));
        contentView()->addSubview(label);
        return label;
    };
    descriptionLabel_ = makeLabel(5, "notfind_location");
    locationLabel_ = makeLabel(25, "create_newlocation");
    auto line = New<UIView>(CGRect{0, 49.5, width, 0.5});
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xdddddd"));
    contentView()->addSubview(line);
}
