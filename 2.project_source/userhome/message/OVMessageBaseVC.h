#pragma once
// The base of the paged notice lists. A subclass names its method, its
// request parameters, its message code (the cache slot; -1 for no cache and
// no unread refresh) and its row model class. The base shows the cached
// first page of the slot (the feed cache's entry per code and signed-in
// user) at once, refreshes, pages by 20 from the row count, shows an empty
// state, and after every accepted page asks the unread counter for new
// counts. A refresh without items keeps what is shown.
#include <cstdint>
#include <string>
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
    // The feed cache's key of the slot for the signed-in user; empty without
    // one, for slot -1 or without a method.
    std::string cacheKey();
    // The rows of a stored first page (a reply {"code", "msg", "data"}):
    // none unless its code is 0 and its data a non-empty list of rows.
    static std::vector<Ref<NSObject>> rowsFromCachedReply(const Value& reply, const ModelClass& rowClass);
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void viewDidLoad() override;

private:
    void showCachedPage();
    void acceptPage(const Value& reply, bool refresh);
    void saveCache(const Value& reply);

    Ref<OVPersonalNoneReplyView> noneDataView_;
};
