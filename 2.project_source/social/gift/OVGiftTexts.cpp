/*
 * Builds the strings for a gift's price and charm, plain or in two colours. priceLine and
 * charmLine put together the full text first and then pass giftTwoColourText the length of its
 * grey front part. Lengths are counted in UTF-16 units, as NSRange needs, not in the bytes of the
 * std::string.
 */
#include "social/gift/OVGiftTexts.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/model/OVTweetGiftModel.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "uikit/NSMutableAttributedString.h"

namespace {

// `text` with its first `greyUnits` UTF-16 units in `grey`, the rest in `rest`.
Ref<NSAttributedString> giftTwoColourText(const std::string& text, std::size_t greyUnits, const char* grey,
                                          const char* rest) {
    auto out = New<NSMutableAttributedString>(text);
    const std::size_t length = str::utf16Length(text);
    // Cut to the text's length so that the second range, length - head, can't wrap below zero;
    // with a longer count the whole text turns grey.
    const std::size_t head = std::min(greyUnits, length);
    NSTextAttributes greyAttributes;
    greyAttributes.foregroundColor = UIColor_HexString::colorWithHexString(grey);
    NSTextAttributes restAttributes;
    restAttributes.foregroundColor = UIColor_HexString::colorWithHexString(rest);
    out->addAttributes(greyAttributes, NSRange{0, head});
    out->addAttributes(restAttributes, NSRange{head, length - head});
    return out;
}

}  // namespace

namespace OVGiftTexts {

std::string priceBadge(const OVTweetGiftModel& gift) {
    if (gift.diamond_num != 0) return " " + std::to_string(gift.diamond_num) + NSBundle_Orvyn::ovLocalizedString("point") + " ";
    return " " + NSBundle_Orvyn::ovLocalizedString("free") + " ";
}

Ref<NSAttributedString> priceLine(const OVTweetGiftModel& gift) {
    const std::string label = NSBundle_Orvyn::ovLocalizedString("price");
    const std::string value =
        gift.diamond_num != 0 ? std::to_string(gift.diamond_num) + NSBundle_Orvyn::ovLocalizedString("point") : NSBundle_Orvyn::ovLocalizedString("free");
    // The +1 covers the full-width colon, one UTF-16 unit. For "价格：15积分" the label has 2 units, so
    // 3 turn grey and the other 4 blue.
    return giftTwoColourText(label + "：" + value, str::utf16Length(label) + 1, "0x999999", "0x0d94e9");
}

Ref<NSAttributedString> charmLine(const OVTweetGiftModel& gift) {
    const std::string text = ::format(NSBundle_Orvyn::ovLocalizedString("home_otherCharmValue_%ld_formate"), gift.charm);
    return giftTwoColourText(text, str::utf16Length(NSBundle_Orvyn::ovLocalizedString("Home_otherCharmValue")), "0x666666",
                             "0xfb7027");
}

}  // namespace OVGiftTexts
