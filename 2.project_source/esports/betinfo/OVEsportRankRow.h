#pragma once
// One place of a bet's earnings ranking on a ranking row, the same on every
// page that lists one: the place from 1, the earnings text as the server sent
// it, the player's name and avatar (web addresses only), and the medal of
// the first three places (none after, so a reused row loses its medal). The
// taps are the page's own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/NSObject.h"
#include "uikit/NSIndexPath.h"

class OVEsportEarnestRanksModel;
class OVEsportGuessListCell;
class OVEsportOrderModel;
class UITableView;
class UITableViewCell;

class OVEsportRankRow {
public:
    // What a tap on a ranked player's avatar does, made per row from the uid.
    using AvatarTap = std::function<std::function<void()>(std::int64_t uid)>;

    static void fill(OVEsportGuessListCell& cell, const Ref<OVEsportEarnestRanksModel>& entry, std::size_t index);
    // Row `row` of a page listing one bet's ranking: the column titles, the
    // player's own row worked out from the orders when there are any, then
    // the places. The table has the three row classes registered under their
    // names; the name taps nothing.
    static Ref<UITableViewCell> richListRow(UITableView& tableView, NSInteger row,
                                            const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks,
                                            const std::vector<Ref<OVEsportOrderModel>>& orders,
                                            const AvatarTap& avatarTap);
};
