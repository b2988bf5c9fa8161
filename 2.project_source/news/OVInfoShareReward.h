#pragma once
// The share of a feed item (article, advertisement or item page): the
// link-share panel with the item's title, summary and address as a news
// share, and the share reward. A share that went through is reported to the
// community ("9-1") for a signed-in user; when the reply grants a lottery
// draw ("data.scode" 1) an alert offers the lottery page.
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVInformationModel;
class UIViewController;

class OVInfoShareReward {
public:
    static constexpr int kNewsShareKind = 1;
    static constexpr const char* kRewardTitle = "感谢您的分享,您获得1次免费抽奖次数";
    static constexpr const char* kRewardLotteryButton = "马上去抽奖";

    // The item's summary with the eight HTML entities replaced, each once.
    static std::string shareText(const std::string& newscontent);

    // Opens the panel over `presenter`; the lottery page, when offered, is
    // pushed on `page`'s navigation controller.
    static void showShare(const Ref<OVInformationModel>& item, const Ref<UIViewController>& presenter,
                          const Weak<UIViewController>& page);

    // Reports a share of the item to the share target of `reportCode`;
    // nothing without a signed-in user. Failures are ignored.
    static void reportShare(const Ref<OVInformationModel>& item, long reportCode, const Weak<UIViewController>& page);

    // Whether a "9-1" reply grants a lottery draw.
    static bool grantsLottery(const Value& reply);
};
