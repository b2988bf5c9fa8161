/*
 * Puts together a user's charm page from three contributor tabs and a header, and fills the
 * header's numbers with one request. The constructor makes the tabs and sets the heights from the
 * uid; viewDidLoad adds the header view, shows the owner from the model handed over and then
 * starts the request. Whether the page belongs to the signed-in user decides both the header's
 * height and its layout.
 */
#include "social/charm/OVCharmDetailViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIBarButtonItem+Gradient.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetGiftOtherSendCharmOrderModelRsp.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/charm/OVCharmContriListViewController.h"
#include "social/charm/OVCharmDetailHeaderView.h"
#include "social/charm/OVCharmRankViewController.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

namespace {

// Total, month, week; the same keys caption the rank rows of the header.
constexpr const char* kCharmDetailTabKeys[3] = {"Home_charm_totalrank", "Home_charm_monthrank", "Home_charm_weekrank"};

OV_JUMP_SCREEN_BUILDER(OVCharmDetailViewController, [](const OVJumpScreenRequest& request) {
    auto page = New<OVCharmDetailViewController>(request.integer("uid"));
    // The cast gives null when the request carries no model or one of another type; the page then
    // opens with the placeholder picture and an empty name.
    page->setUserHomeModel(std::dynamic_pointer_cast<OVTweetUserHomeModel>(request.model));
    return page;
});

// A uid of 0 never counts as the own page, even if the stored user has uid 0 as well.
bool charmPageIsMine(std::int64_t uid) {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user && user->uid != 0 && user->uid == uid;
}

}  // namespace

OVCharmDetailViewController::OVCharmDetailViewController(std::int64_t uid)
    : OVSegmentPageViewController(OVCharmContriListViewController::periodPages(
          OVCharmContriListViewController::kListUserContributors, uid, kCharmDetailTabKeys)),
      uid_(uid) {
    // Sized to the rows of the header view: they end at 20+30+20+3*20 = 130 on the own page and at
    // 15+60+30+20+3*20 = 185 otherwise. Changing the rows means changing these numbers too.
    setHeaderHeight(charmPageIsMine(uid) ? 145 : 200);
    setSegmentHeight(30);
}
OVCharmDetailViewController::~OVCharmDetailViewController() = default;

void OVCharmDetailViewController::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_charm_title"));
    // The button belongs to this page's navigation item, so a strong capture in its handler would
    // keep the page alive through itself.
    const Weak<OVCharmDetailViewController> weak = weakSelf<OVCharmDetailViewController>();
    auto rank = New<UIBarButtonItem>(NSBundle_Orvyn::ovLocalizedString("Home_charm_rank"), UIBarButtonItemStyle::Plain,
                                     weak, [weak](UIBarButtonItem&) {
                                         if (auto self = weak.lock()) self->charmRankClick();
                                     });
    UIBarButtonItem_Gradient::setGradientTitle(*rank);
    navigationItem()->setRightBarButtonItem(rank);
    OVCharmContriListViewController::styleSegmentBar(*this);

    const bool mine = charmPageIsMine(uid_);
    headerView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    charmHeaderView_ = New<OVCharmDetailHeaderView>(mine);
    headerView()->addSubview(charmHeaderView_);
    makeConstraints(charmHeaderView_, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(headerView());
        // Leaves one point free at the bottom, where the grey background shows as a line.
        make.bottom().equalTo(-1);
    });
    // The model is read only here, so setting it after the view has loaded changes nothing on
    // screen.
    if (!mine) charmHeaderView_->displayUserDataWithModel(userHomeModel_);
    // Comes last because the reply writes into charmHeaderView_.
    getCharmDetail();
}

void OVCharmDetailViewController::charmRankClick() {
    OVBaseViewController::eventCharmTotalClick();
    // Without a navigation controller the click is still reported, but nothing opens.
    if (auto nav = navigationController()) nav->pushViewController(New<OVCharmRankViewController>(), true);
}

void OVCharmDetailViewController::getCharmDetail() {
    ProgressHUD_OVAdd::showMessag("", view());
    const Weak<OVCharmDetailViewController> weak = weakSelf<OVCharmDetailViewController>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_7_5ParamsWithUid(uid_), "7-5",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // If the page is gone by the time of the reply, there is neither a view nor a header
            // to update.
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            const auto rsp = std::dynamic_pointer_cast<OVTweetGiftOtherSendCharmOrderModelRsp>(reply);
            // A reply of another type counts as a failure like a nonzero code. The server's
            // message is preferred when it has one, and the header keeps its starting texts.
            if (!rsp || rsp->code != 0) {
                OVHudUtil::showText(rsp && !rsp->msg.empty() ? rsp->msg
                                                             : NSBundle_Orvyn::ovLocalizedString("hud_requestFail"));
                return;
            }
            // Null data is allowed here, as the header then shows an empty model.
            self->charmHeaderView_->displayCharmDataWithModel(rsp->data);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("hud_requestFail"));
        });
}
