/*
 * Runs the life of a paged notice list: it shows the stored first page, refreshes from the server,
 * then appends further pages on request. loadMessages sends the request and checks the reply's
 * code, and acceptPage alone changes the rows after that. dataArray() is the shared state, and its
 * size is also the offset of the next page. The cache is used only with a signed-in user, a slot
 * of 0 or more and a method name.
 */
#include "userhome/message/OVMessageBaseVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/mapping/ModelList.h"
#include "news/OVInfoCacheUtil.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVCustomBackItem.h"
#include "widgets/OVPersonalNoneReplyView.h"


void OVMessageBaseVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    Weak<OVMessageBaseVC> weak = weakSelf<OVMessageBaseVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadMessages(true);
    });
    // Must precede showCachedPage, which adds a footer when the stored page is full; the other way
    // round that footer would be lost.
    removeFooterView();
    showCachedPage();
    // On the next turn: a container sets the list's insets after the page's
    // view loads, and a running refresh would restore the older ones.
    DispatchQueue::main()->async([weak] {
        if (auto self = weak.lock()) self->beginingRefresh();
    });
    navigationItem()->setLeftBarButtonItem(OVCustomBackItem::makeFor(selfRef<OVMessageBaseVC>()));
}

// Created on first use, so a list that never turns out empty does not build it.
const Ref<OVPersonalNoneReplyView>& OVMessageBaseVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText(NSBundle_Orvyn::ovLocalizedString("tip_none_noreadmessage"));
    }
    return noneDataView_;
}

// Besides naming the entry, an empty result tells showCachedPage and saveCache that caching is
// off. Both read the user's uid right after this test, so the check for a missing user has to stay
// here.
std::string OVMessageBaseVC::cacheKey() {
    const int slot = messageType();
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (slot < 0 || !user || method().empty()) return {};
    return OVInfoCacheUtil::messageDataKeyForMessageCode(slot, user->uid);
}

std::vector<Ref<NSObject>> OVMessageBaseVC::rowsFromCachedReply(const Value& reply, const ModelClass& rowClass) {
    if (!reply.is_object() || !rowClass) return {};
    const auto code = reply.find("code");
    // The type is tested before the value is read, so a missing code or one sent as the string "0"
    // counts as a failure.
    if (code == reply.end() || !code->is_number_integer() || code->get<std::int64_t>() != 0) return {};
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array() || data->empty()) return {};
    auto list = rowClass.modelsFromJSONArray(*data);
    return list ? list->items : std::vector<Ref<NSObject>>{};
}

void OVMessageBaseVC::showCachedPage() {
    if (cacheKey().empty()) return;
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    auto rows = rowsFromCachedReply(OVInfoCacheUtil::sharedInstance()->getMessageDataWithCode(messageType(), user->uid),
                                    rowClass());
    if (rows.empty()) return;
    // Taken before the rows are moved into the list, since the vector's size can't be relied on
    // afterwards. A full page of 20 suggests that more may follow, so the footer is offered even
    // before the refresh has answered.
    const bool full = rows.size() >= static_cast<std::size_t>(kMessagePageSize);
    setDataArray(std::move(rows));
    if (full) {
        Weak<OVMessageBaseVC> weak = weakSelf<OVMessageBaseVC>();
        addFooterRefreshBlock([weak] {
            if (auto self = weak.lock()) self->loadMessages(false);
        });
    }
    tableView()->reloadData();
}

void OVMessageBaseVC::saveCache(const Value& reply) {
    if (cacheKey().empty()) return;
    OVInfoCacheUtil::sharedInstance()->saveMessageData(reply, messageType(),
                                                       OVPostApiData::sharedInstance()->userInfo()->uid);
}

void OVMessageBaseVC::loadMessages(bool refresh) {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        // This also runs on the success and failure paths below, so that each way a request can
        // end finishes the loading state.
        afterRequstBeforeReloadData();
        return;
    }
    // The offset is the number of rows held: after two full pages of 20 the next request starts at
    // 40. Adding or dropping rows locally would therefore shift the pages.
    const std::int64_t start = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVMessageBaseVC> weak = weakSelf<OVMessageBaseVC>();
    // The raw reply: the first page is stored as it came.
    OVTweetApiClient::basePostWithParam(
        buildParamsWithStart(start, kMessagePageSize), method(), ModelClass(),
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            // A reply that is not an object, or whose code is not 0, leaves the rows, the footer
            // and the cache untouched.
            if (!raw || !raw->value.is_object()) return;
            const Value& body = raw->value;
            const auto code = body.find("code");
            if (code == body.end() || !code->is_number_integer() || code->get<std::int64_t>() != 0) return;
            self->acceptPage(body, refresh);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

// Missing data is treated as an empty page and accepted, while data of another type, null
// included, is refused as broken. An empty array is accepted even when the mapper returns no list
// for it.
void OVMessageBaseVC::acceptPage(const Value& reply, bool refresh) {
    const auto found = reply.find("data");
    const Value data = found == reply.end() ? Value::array() : *found;
    auto list = data.is_array() ? rowClass().modelsFromJSONArray(data) : nullptr;
    // A page that does not map is a broken reply: the rows stay.
    if (!list && !(data.is_array() && data.empty())) return;
    std::vector<Ref<NSObject>> page = list ? list->items : std::vector<Ref<NSObject>>{};
    // Counted before the move below, which would otherwise spoil the footer decision.
    const std::size_t count = page.size();
    // A page without items keeps what is shown (the cached or earlier pages).
    if (!page.empty()) {
        if (refresh) {
            setDataArray(std::move(page));
            // Only a refresh is stored, because the cache holds the first page and a later page
            // would replace it with rows from the middle.
            saveCache(reply);
        } else {
            dataArray().insert(dataArray().end(), page.begin(), page.end());
        }
    }
    // 20 mapped rows keep the footer, while 19 or none mean the end is reached and remove it. A
    // total that is an exact multiple of 20 costs one more request, which returns an empty page.
    if (static_cast<std::int64_t>(count) == kMessagePageSize) {
        Weak<OVMessageBaseVC> weak = weakSelf<OVMessageBaseVC>();
        addFooterRefreshBlock([weak] {
            if (auto self = weak.lock()) self->loadMessages(false);
        });
    } else {
        removeFooterView();
    }
    // Judged by the whole list rather than this page, so an empty refresh over cached rows does
    // not bring up the empty view; a null view clears it once rows exist.
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : Ref<UIView>());
    tableView()->reloadData();
    if (messageType() != -1) OVTweetMessageTool::sharedInstance()->loadNoReadCount();
}
