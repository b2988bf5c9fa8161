#pragma once
// The paging of a news-search list, shared by the news and video lists: a
// refresh asks page 1 and replaces the items; load-more asks the page after
// the last one loaded and appends the items not shown yet. More is offered
// while the items are fewer than the reply's "hits", so a short page is never
// asked for again. A page of known items alone is no end (newer items push
// shown ones onto later pages), but a server that keeps repeating itself
// cannot keep the list asking: several such pages in a row end it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVInformationModel;
class OVInformationRsp;

class OVInfoFeedPager {
public:
    static constexpr std::int64_t kPageSize = 12;
    static constexpr std::int64_t kAdsPageSize = 100;
    static constexpr const char* kNewsChannel = "20193";
    static constexpr const char* kDataType = "json";

    using PageReply = std::function<void(const Ref<OVInformationRsp>& reply)>;
    using PageFailure = std::function<void()>;
    // One page of a channel (12 items); callbacks on the main thread.
    static void fetchPage(const std::string& code, std::int64_t pageNo, PageReply success, PageFailure failure);
    // The ads of an ad channel (one page of 100): every reply is cached under
    // the code; `onAds` hears a reply that holds ads. Failures change nothing.
    static void fetchAds(const std::string& adCode, PageReply onAds);

    // "hits" as a number; anything but a positive number is 0.
    static std::int64_t hitsOf(const OVInformationRsp* reply);
    // The items of a reply, or of a cached dictionary mapped back (null when
    // the dictionary is not a readable reply).
    static Ref<OVInformationRsp> replyFromCache(const Value& cached);
    // The advertisements of a reply and one picture address per ad (empty
    // when it has none), so that picture i opens ad i.
    static void takeAds(const OVInformationRsp& reply, std::vector<Ref<OVInformationModel>>* ads,
                        std::vector<std::string>* links);

    std::int64_t pageNoFor(bool refresh) const { return refresh ? 1 : nextPageNo_; }
    std::int64_t nextPageNo() const { return nextPageNo_; }

    // Applies page `pageNo` to `rows`; true when more should be offered.
    bool applyReply(std::vector<Ref<NSObject>>& rows, const OVInformationRsp& reply, bool refresh,
                    std::int64_t pageNo);
    // Shows a cached first page; true when more should be offered.
    bool applyCache(std::vector<Ref<NSObject>>& rows, const OVInformationRsp& reply);

    // Load-more pages in a row that added nothing after which more is no longer offered.
    static constexpr int kBarrenPagesToEnd = 3;

private:
    std::int64_t nextPageNo_ = 1;
    int barrenPages_ = 0;
};
