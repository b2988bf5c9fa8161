#pragma once
// The base of the paged notice lists. A subclass names its method, its
// request parameters, its message code (the cache slot; -1 for no cache and
// no unread refresh) and its row model class. The base shows the cached
// first page of the slot (kept per signed-in user) at once, refreshes, pages
// by 20 from the row count, shows an empty state, and after every accepted
// page asks the unread counter for new counts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ValueFwd.h"
#include "list/OVBaseMoreViewController.h"
#include "network/mapping/ModelClass.h"

class OVPersonalNoneReplyView;

class OVMessageBaseVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kMessagePageSize = 20;

    // ---- hooks ----
    virtual std::string method() = 0;
    virtual Value buildParamsWithStart(std::int64_t start, std::int64_t limit) = 0;
    virtual int messageType() { return -1; }
    virtual ModelClass rowClass() = 0;

    void loadMessages(bool refresh);
    // The slot's cache file of the signed-in user; empty without one or for
    // slot -1.
    std::string cachePath();
    // The rows of a stored page; none for text that is not a list of rows.
    static std::vector<Ref<NSObject>> rowsFromCacheText(std::string_view text, const ModelClass& rowClass);
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void viewDidLoad() override;

private:
    void showCachedPage();
    void acceptPage(const Value& data, bool refresh);

    Ref<OVPersonalNoneReplyView> noneDataView_;
};
