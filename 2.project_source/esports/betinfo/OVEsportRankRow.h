#pragma once
// One place of a bet's earnings ranking on a ranking row, the same on every
// page that lists one: the place from 1, the earnings text as the server sent
// it, the player's name and avatar (web addresses only), and the medal of
// the first three places (none after, so a reused row loses its medal). The
// taps are the page's own.
#include <cstddef>

#include "core/NSObject.h"

class OVEsportEarnestRanksModel;
class OVEsportGuessListCell;

class OVEsportRankRow {
public:
    static void fill(OVEsportGuessListCell& cell, const Ref<OVEsportEarnestRanksModel>& entry, std::size_t index);
};
