/*
 * Fetches pages of a news list and merges them into the caller's rows, keeping the next page
 * number and the count of fruitless pages. A caller takes the number from pageNoFor, fetches, and
 * hands the reply to applyReply, whose result tells whether to offer more. Fetching is static and
 * leaves that state alone.
 */
#include "news/OVInfoFeedPager.h"

#include <unordered_set>

#include "core/Value.h"
#include "foundation/WholeNumber.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInformationRsp.h"

std::int64_t OVInfoFeedPager::hitsOf(const OVInformationRsp* reply) {
    if (!reply) return 0;
    return str::wholeNumber<std::int64_t>(reply->hits, 1).value_or(0);
}

Ref<OVInformationRsp> OVInfoFeedPager::replyFromCache(const Value& cached) {
    if (!cached.is_object()) return nullptr;
    return ModelMapper::modelOfClass<OVInformationRsp>(cached);
}

void OVInfoFeedPager::takeAds(const OVInformationRsp& reply, std::vector<Ref<OVInformationModel>>* ads,
                              std::vector<std::string>* links) {
    // Old entries go first, and a null ad is skipped in both lists, so the indexes keep matching.
    ads->clear();
    links->clear();
    for (const auto& ad : reply.indexdata) {
        if (!ad) continue;
        ads->push_back(ad);
        links->push_back(ad->newspic);
    }
}

bool OVInfoFeedPager::applyReply(std::vector<Ref<NSObject>>& rows, const OVInformationRsp& reply, bool refresh,
                                 std::int64_t pageNo) {
    // Holds the ids already in the list. It also catches an id repeated within one reply, so it is
    // needed on a refresh too, where it starts empty.
    std::unordered_set<std::string> shown;
    if (refresh) {
        rows.clear();
    } else {
        for (const auto& row : rows) {
            if (auto item = as<OVInformationModel>(row); item && !item->newsid.empty()) shown.insert(item->newsid);
        }
    }
    bool added = false;
    for (const auto& item : reply.indexdata) {
        if (!item) continue;
        // Items without an id cannot be compared and are appended each time.
        if (!item->newsid.empty() && !shown.insert(item->newsid).second) continue;
        rows.push_back(item);
        added = true;
    }
    nextPageNo_ = refresh ? 2 : pageNo + 1;
    // A page without any item is the end of the list (also a first one); known
    // items alone are not.
    if (added) {
        barrenPages_ = 0;
    } else {
        // A refresh that adds nothing, or an empty page, jumps straight to the limit. A page of
        // known items adds one, so the third in a row ends the list.
        barrenPages_ = refresh || reply.indexdata.empty() ? kBarrenPagesToEnd : barrenPages_ + 1;
    }
    // With hits 30, 12 or 24 rows offer more and 30 do not; unreadable hits count as 0 and end it
    // at once.
    return barrenPages_ < kBarrenPagesToEnd && static_cast<std::int64_t>(rows.size()) < hitsOf(&reply);
}

bool OVInfoFeedPager::applyCache(std::vector<Ref<NSObject>>& rows, const OVInformationRsp& reply) {
    return applyReply(rows, reply, true, 1);
}

void OVInfoFeedPager::fetchPage(const std::string& code, std::int64_t pageNo, PageReply success, PageFailure failure) {
    Value param = OVInfoApiClient::infomationsParamWithChannel(kNewsChannel, code, kDataType, kPageSize, pageNo);
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [success = std::move(success)](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            if (success) success(reply);
        },
        [failure = std::move(failure)](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (failure) failure();
        });
}

void OVInfoFeedPager::fetchAds(const std::string& adCode, PageReply onAds) {
    Value param = OVInfoApiClient::infomationsParamWithChannel(kNewsChannel, adCode, kDataType, kAdsPageSize, 1);
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [adCode, onAds = std::move(onAds)](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            if (!reply) return;
            if (!reply->indexdata.empty() && onAds) onAds(reply);
            // An empty reply is saved as well, though onAds does not hear of it.
            OVInfoCacheUtil::sharedInstance()->saveInfoData(ModelMapper::JSONDictionaryFromModel(*reply), adCode);
        },
        {});
}
