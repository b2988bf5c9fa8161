/*
 * Shares a feed item through the link panel, then posts the share to the community and offers the
 * lottery page when the reply grants a draw. Control passes along a chain of callbacks: the
 * panel's completion calls reportShare, its reply handler shows the alert, and the alert's button
 * handler pushes the page. The item is captured by strong reference all the way, but the page only
 * weakly, so a page that closes in the meantime simply ends the chain.
 */
#include "news/OVInfoShareReward.h"

#include <utility>
#include <vector>

#include "6_util/OVStrUtil.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/WholeNumber.h"
#include "foundation/ValueAccess.h"
#include "news/OVInformationModel.h"
#include "session/OVAppConstant.h"
#include "share/OVShareUtil.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UINavigationController.h"
#include "web/OVPersonalCenterViewController.h"

namespace {
// The item-share source of the "9-1" report.
constexpr std::int64_t kShareRewardNewsSource = 1;
}  // namespace

std::string OVInfoShareReward::shareText(const std::string& newscontent) {
    return OVStrUtil::editHtmlEscChar(newscontent);
}

void OVInfoShareReward::showShare(const Ref<OVInformationModel>& item, const Ref<UIViewController>& presenter,
                                  const Weak<UIViewController>& page) {
    if (!item) return;
    OVShareUtil::showShareWithTitle(item->newstitle, shareText(item->newscontent), item->newsurl,
                                    UIImage_Orvyn::ovImageNamed("shareicon"), presenter,
                                    [item, page](long reportCode) { reportShare(item, reportCode, page); });
    OVShareUtil::sharedInstance()->setShareIdentifierType(kNewsShareKind);
}

bool OVInfoShareReward::grantsLottery(const Value& reply) {
    // A reply without this path gives no grant, because the pointer is tested before the value is
    // read.
    const Value* scode = objectAtKeyPath(reply, "data.scode");
    return scode && integerValue(scode) == 1;
}

void OVInfoShareReward::reportShare(const Ref<OVInformationModel>& item, long reportCode,
                                    const Weak<UIViewController>& page) {
    if (!item || !OVPostApiData::sharedInstance()->userInfo()) return;
    // The newsid is text; one that does not parse as a whole number goes out as 0, so the report
    // is still sent.
    const Value params = OVTweetApiClient::buildV2_9_1ParamsWithRefid(
        str::wholeNumber<std::int64_t>(item->newsid).value_or(0), item->newstitle, item->newsurl, reportCode, kShareRewardNewsSource);
    OVTweetApiClient::basePostWithParam(
        params, "9-1", false,
        [page](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // The cast yields null for a reply of another type, which then ends here without an
            // alert.
            auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!json || !grantsLottery(json->value)) return;
            TapBlockDelegate::showAlert(kRewardTitle, "", "关闭", std::vector<std::string>{kRewardLotteryButton},
                                        [page](std::size_t buttonIndex) {
                                            // Index 1 opens the lottery page; any other index does
                                            // nothing here.
                                            if (buttonIndex != 1) return;
                                            auto shown = page.lock();
                                            // The navigation controller is looked up at tap time,
                                            // since the page may have gone or left its stack while
                                            // the alert was up.
                                            auto navigation = shown ? shown->navigationController() : nullptr;
                                            if (!navigation) return;
                                            auto lottery = New<OVPersonalCenterViewController>();
                                            lottery->setHtmlStr(kLotteryWebUrl());
                                            lottery->setHidesBottomBarWhenPushed(true);
                                            navigation->pushViewController(lottery, true);
                                        });
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}
