#pragma once
// The gift texts the grid cell and the amount sheet share: the price badge
// or line and the charm line with its grey label part.
#include <string>

#include "core/NSObject.h"

class NSAttributedString;
class OVTweetGiftModel;

namespace OVGiftTexts {

// " 15积分 " or " 免费 ".
std::string priceBadge(const OVTweetGiftModel& gift);
// "价格：15积分" or "价格：免费", the label part and its colon in grey.
Ref<NSAttributedString> priceLine(const OVTweetGiftModel& gift);
// The charm format filled, its label part in 0x666666, the rest 0xfb7027.
Ref<NSAttributedString> charmLine(const OVTweetGiftModel& gift);

}  // namespace OVGiftTexts
