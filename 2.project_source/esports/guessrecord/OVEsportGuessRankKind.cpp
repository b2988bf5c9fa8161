/*
 * Keeps the fixed table of ranking kinds and turns an entry's figure into the text of its row.
 * Both lookups go through of, which is the one range check: a kind it refuses has neither texts
 * nor a value.
 */
#include "esports/guessrecord/OVEsportGuessRankKind.h"

#include <algorithm>
#include <cstdio>

#include "base/OVBaseViewController.h"
#include "esports/model/OVEsportAllTypeRanksModel.h"

namespace {

// The position of a row must equal its type, because of uses the type as the index. A new kind
// goes at the end, with the limit in of and the switch in valueText extended to match.
const OVEsportGuessRankKind kGuessRankKinds[] = {
    {0, "betTimes", "下注次数", "下注次数", "我的下注次数:", "我的下注次数排行:",
     "说明:竞猜次数为用户累计的竞猜次数总和,单个选项多次支持只计算为1次。", &OVBaseViewController::eventEsportGuessRankBetTimes},
    {1, "bingoTimes", "次数排行", "猜中次数", "我的猜中次数:", "我的猜中次数排行:",
     "说明:竞猜胜率为竞猜胜利次数与竞猜次数的比值。", &OVBaseViewController::eventEsportGuessRankBingoTimes},
    {2, "bingoRate", "胜率排行", "命中率", "我的胜率:", "我的胜率排行:", "说明:竞猜胜率为竞猜胜利次数与竞猜次数的比值。",
     &OVBaseViewController::eventEsportGuessRankBingoRate},
    {3, "earning", "总收益排行", "赛事竞猜总收益", "我的总收益:", "我的总收益排行:",
     "说明:竞猜总收益为竞猜对应赛事所获得的总收益。", &OVBaseViewController::eventEsportGuessRankEarning},
    {4, "spending", "总下注排行", "赛事竞猜总下注", "我的下注:", "我的下注排行:", "",
     &OVBaseViewController::eventEsportGuessRankSpending},
    {5, "rateOfReturn", "收益率排行", "收益率", "我的竞猜收益率:", "我的竞猜收益率排行:",
     "说明:竞猜收益率为竞猜收益扣除成本后与竞猜投入的比值。", &OVBaseViewController::eventEsportGuessRankRateOfReturn},
};

// Takes a fraction, not a percentage: 0.1234 gives "12.34%" and 1 gives "100.00%".
std::string guessRankPercent(double fraction) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f%%", fraction * 100);
    return buffer;
}

// Seven significant digits without trailing zeros: 1234.5 stays "1234.5", while 12345678 turns
// into "1.234568e+07".
std::string guessRankFloat(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace

const OVEsportGuessRankKind* OVEsportGuessRankKind::of(int type) {
    if (type < 0 || type > 5) return nullptr;
    return &kGuessRankKinds[type];
}

std::string OVEsportGuessRankKind::valueText(const OVEsportAllTypeRanksModel* entry, int type) {
    // The kind is checked before the entry, so an unknown kind gives an empty text even when the
    // entry is missing too.
    if (!of(type)) return {};
    if (!entry) return "--";
    switch (type) {
        case 0: return std::to_string(entry->betTimes);
        case 1: return std::to_string(entry->bingoTimes);
        // A hit rate can't pass the whole, so 1.2 is shown as "100.00%". The rate of return below
        // has no such cap: 1.5 gives "150.00%".
        case 2: return guessRankPercent(std::min(static_cast<double>(entry->bingoRate), 1.0));
        case 3: return guessRankFloat(entry->earning);
        case 4: return guessRankFloat(entry->spending);
        // Only kind 5 gets here, as of has already turned away everything outside the table.
        default: return guessRankPercent(static_cast<double>(entry->rateOfReturn));
    }
}
