#pragma once
// What the amateur list pages share: the no-connection stop, a received page
// put into the rows with the load-more footer after a full page only, the
// empty state, and the application to join a team.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVBaseMoreViewController;
class UIView;
class UIViewController;

class OVEsportAmateurListSupport {
public:
    // False, with the refresh ended and the "netNotWork" toast, when there is
    // no connection.
    static bool canLoad(OVBaseMoreViewController& page);
    // A refresh replaces the rows, a load-more appends; the table reloads.
    // Fewer than `pageSize` rows removes the footer, a full page installs one
    // that runs `loadMore`.
    template <class T>
    static void takePage(OVBaseMoreViewController& page, const std::vector<Ref<T>>& received, bool refresh,
                         std::int64_t pageSize, std::function<void()> loadMore) {
        takeRows(page, std::vector<Ref<NSObject>>(received.begin(), received.end()), refresh, pageSize,
                 std::move(loadMore));
    }
    static void takeRows(OVBaseMoreViewController& page, const std::vector<Ref<NSObject>>& received, bool refresh,
                         std::int64_t pageSize, std::function<void()> loadMore);
    // The footer after a page of `count` rows.
    static void placeFooter(OVBaseMoreViewController& page, std::size_t count, std::int64_t pageSize,
                            std::function<void()> loadMore);
    // The table's background: `empty` while there are no rows, else none.
    static void showEmptyState(OVBaseMoreViewController& page, const Ref<UIView>& empty);
    // "求加入" to the team, with a progress HUD on the page: "申请成功!" or
    // the server's refusal in an alert, "申请失败" when the request failed.
    static void applyToJoinTeam(const Ref<UIViewController>& page, const std::string& teamId);
};
