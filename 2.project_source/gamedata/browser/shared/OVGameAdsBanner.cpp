/*
 * Runs an advertising carousel whose container can be moved from one cell to another. loadCache()
 * and load() both feed show(), which replaces the items and the picture addresses together, and
 * open() uses a page index to pick from those items. A network reply is also stored under its
 * channel id, where a later loadCache() finds it.
 */
#include "gamedata/browser/shared/OVGameAdsBanner.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/Value.h"
#include "network/mapping/ModelMapper.h"
#include "news/OVInfoAdsDetailViewController.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInformationModel.h"
#include "news/OVInformationRsp.h"
#include "storage/NSError.h"
#include "uikit/CarouselView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UINavigationController.h"

OVGameAdsBanner::OVGameAdsBanner(CGFloat width, Weak<CarouselViewDelegate> delegate) {
    // A width of 320 gives a height of 180.
    containerView_ = New<UIView>(CGRect{0, 0, width, width * 9 / 16});
    carousel_ = New<CarouselView>(containerView_->bounds());
    carousel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    carousel_->setDelegate(std::move(delegate));
    carousel_->setPageControlAlignment(CarouselPageControlAlignment::Right);
    carousel_->setPageControlStyle(CarouselPageControlStyle::Animated);
    carousel_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    carousel_->setPlaceholderImage(UIImage_Orvyn::ovImageNamed("info_ads_default"));
    containerView_->addSubview(carousel_);
}

void OVGameAdsBanner::hostIn(const Ref<UIView>& contentView) {
    // Already hosted here: going on would only detach the container and build the same edge
    // constraints again.
    if (containerView_->superview() == contentView) return;
    containerView_->removeFromSuperview();
    contentView->addSubview(containerView_);
    makeConstraints(containerView_, [&](ConstraintMaker& make) { make.edges().equalTo(contentView); });
}

void OVGameAdsBanner::show(const OVInformationRsp& reply) {
    ads_ = reply.indexdata;
    std::vector<std::string> urls;
    // A null item still adds an empty address; skipping it would shift the later pages against
    // ads_.
    for (const auto& ad : ads_) urls.push_back(ad ? ad->newspic : std::string());
    carousel_->setImageURLStrings(urls);
    carousel_->setAutoScroll(urls.size() > 1);
}

void OVGameAdsBanner::loadCache(const std::string& kdid) {
    Value cached = OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(kdid);
    if (!cached.is_object()) return;
    Ref<NSError> error;
    auto reply = ModelMapper::modelOfClass<OVInformationRsp>(cached, &error);
    // A failed mapping or an empty cached reply leaves the banner as it is.
    if (reply && !error && !reply->indexdata.empty()) show(*reply);
}

void OVGameAdsBanner::load(const std::string& kdid, std::function<void()> done, std::function<void()> replied) {
    Value param = OVInfoApiClient::infomationsParamWithChannel("20193", kdid, "json", 100, 1);
    // The weak reference keeps a pending request from holding the banner alive. `done` is called
    // before the lock, so it runs even when the banner is gone.
    Weak<OVGameAdsBanner> weakSelf = selfRef<OVGameAdsBanner>();
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [weakSelf, kdid, done, replied](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            if (done) done();
            auto self = weakSelf.lock();
            if (!self || !reply) return;
            // An empty reply leaves the current items on screen but still goes on to the cache
            // step and `replied`.
            if (!reply->indexdata.empty()) self->show(*reply);
            Value dictionary = ModelMapper::JSONDictionaryFromModel(*reply);
            if (dictionary.is_object()) OVInfoCacheUtil::sharedInstance()->saveInfoData(dictionary, kdid);
            if (replied) replied();
        },
        [done](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (done) done();
        });
}

void OVGameAdsBanner::open(std::int64_t index, const Ref<UINavigationController>& navigation) const {
    // With three items, indexes 0 to 2 pass, while -1 and 3 return here.
    if (index < 0 || static_cast<std::size_t>(index) >= ads_.size() || !navigation) return;
    auto detail = New<OVInfoAdsDetailViewController>();
    detail->setHidesBottomBarWhenPushed(true);
    detail->setInformationModel(ads_[static_cast<std::size_t>(index)]);
    navigation->pushViewController(detail, true);
}
