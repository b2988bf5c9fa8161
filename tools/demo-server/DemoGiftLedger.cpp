/*
 * Keeps a list of given gifts and derives charm, rankings and balances from it on each call, so no
 * totals are stored that could drift. seed fills the list with repeatable records and keeps a
 * copy, to which reset returns. Gifts given later are appended behind the seeded ones, and point
 * moves are kept in a list of their own. The methods ending in Locked expect the caller to hold
 * the mutex; public methods that build on other public ones leave the locking to those.
 */
#include "demo-server/DemoGiftLedger.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <map>

namespace demo {

namespace {
// Periods begin at midnight in the players' zone.
constexpr double kGiftZoneOffset = 8 * 3600;
constexpr double kGiftDay = 86400;
constexpr double kGiftSeedDays = 60;

// Advances the state in place, so the number and order of draws decide the records: an added or
// moved draw changes everything seeded after it.
std::uint32_t nextGiftSeed(std::uint32_t& state) {
    // xorshift32: the same gifts on every platform, unlike the standard distributions.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
}  // namespace

const std::vector<DemoGift>& DemoGiftLedger::catalogue() {
    static const std::vector<DemoGift> gifts{
        {1, "鲜花", 0, 1, "/gift/flower.png"},   {2, "奶茶", 5, 5, "/gift/tea.png"},
        {3, "战旗", 20, 25, "/gift/flag.png"},   {4, "火箭", 100, 120, "/gift/rocket.png"},
        {5, "皇冠", 500, 666, "/gift/crown.png"}, {6, "星舰", 1000, 1400, "/gift/ship.png"},
    };
    return gifts;
}

// The pointer leads into the static catalogue and stays valid; an unknown id gives null.
const DemoGift* DemoGiftLedger::giftOf(std::int64_t id) {
    for (const auto& gift : catalogue()) {
        if (gift.id == id) return &gift;
    }
    return nullptr;
}

double DemoGiftLedger::periodStart(std::int64_t period, double at) {
    // A period other than month or week has no beginning, so every record up to `at` counts.
    if (period != kMonth && period != kWeek) return -INFINITY;
    // Shifting by the zone before rounding down finds the local midnight, still in shifted
    // seconds; the return line takes the shift off again. For an `at` of 0, which is 08:00 local
    // time, the month starts at -28800.
    const double localDay = std::floor((at + kGiftZoneOffset) / kGiftDay) * kGiftDay;
    const std::time_t seconds = static_cast<std::time_t>(localDay);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Weeks begin on Monday, while tm_wday counts from Sunday as 0: Wednesday gives (3 + 6) % 7 =
    // 2 days back, Sunday gives 6 and Monday 0.
    const int daysBack = period == kMonth ? parts.tm_mday - 1 : (parts.tm_wday + 6) % 7;
    return localDay - daysBack * kGiftDay - kGiftZoneOffset;
}

std::vector<DemoGiftLedger::Record> DemoGiftLedger::seededRecords(std::uint32_t seed,
                                                                  const std::vector<std::int64_t>& players,
                                                                  const std::vector<std::int64_t>& teams, double at) {
    std::vector<Record> records;
    // Players do not give to themselves here, so it takes two of them to make a gift.
    if (players.size() < 2) return records;
    std::uint32_t state = seed ? seed ^ 0x5bd1e995u : 0x9e3779b9u;
    // Cheap gifts are given most; a few big ones make the ranking.
    static const std::int64_t kGiftWeights[] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6};
    // Most gifts are weeks old; some are of this week, a few of the last hours.
    static const double kAges[] = {kGiftSeedDays * kGiftDay, 20 * kGiftDay, 3 * kGiftDay, 6 * 3600.0};
    const double end = std::floor(at);
    std::vector<std::int64_t> receivers = players;
    receivers.insert(receivers.end(), teams.begin(), teams.end());
    for (const auto receiver : receivers) {
        const bool team = std::find(teams.begin(), teams.end(), receiver) != teams.end();
        // Four to nine gifts for each receiver.
        const std::uint32_t gifts = 4 + nextGiftSeed(state) % 6;
        for (std::uint32_t k = 0; k < gifts; ++k) {
            std::size_t giver = nextGiftSeed(state) % players.size();
            // A player drawn as their own giver is replaced by the next in the list, wrapping from
            // the last to the first.
            if (players[giver] == receiver) giver = (giver + 1) % players.size();
            const std::int64_t giftId = kGiftWeights[nextGiftSeed(state) % std::size(kGiftWeights)];
            // One or two of the gifts priced 500 or more, one to nine of the others. The price is
            // read without a null check because each id in kGiftWeights is in the catalogue; keep
            // that so when changing either.
            const std::int64_t count = 1 + nextGiftSeed(state) % (giftOf(giftId)->price >= 500 ? 2 : 9);
            const double age = kAges[nextGiftSeed(state) % std::size(kAges)];
            // At least a minute old, so no seeded gift lies after `at`. For the age of 6 hours,
            // 21600 seconds, the gift is 60 to 21659 seconds old.
            const double time = end - 60 - static_cast<double>(nextGiftSeed(state) % static_cast<std::uint32_t>(age));
            records.push_back({0, players[giver], receiver, team ? kToTeam : kToPlayer, giftId, count, time});
        }
    }
    // In the order they were given.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.time < b.time; });
    // Numbered after the sort, so ids rise with time from 1; give goes on from there.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].id = static_cast<std::int64_t>(i + 1);
    return records;
}

void DemoGiftLedger::seed(std::uint32_t seed, const std::vector<std::int64_t>& players,
                          const std::vector<std::int64_t>& teams, double at) {
    std::lock_guard lock(mutex_);
    seeded_ = seededRecords(seed, players, teams, at);
    // The records start as an exact copy of the seeded ones. leftLocked relies on this when it
    // skips the first seeded_.size() entries.
    records_ = seeded_;
    pointMoves_.clear();
}

void DemoGiftLedger::reset() {
    std::lock_guard lock(mutex_);
    records_ = seeded_;
    pointMoves_.clear();
}

std::int64_t DemoGiftLedger::charmOf(const Record& record) {
    const DemoGift* gift = giftOf(record.giftId);
    return gift ? gift->charm * record.count : 0;
}

std::vector<DemoGiftLedger::Standing> DemoGiftLedger::standingsLocked(std::int64_t receiver, std::int64_t period,
                                                                      double at) const {
    // Receiver 0: the charm of every receiver; else what each giver gave that receiver.
    const double since = periodStart(period, at);
    std::map<std::int64_t, std::int64_t> byUid;
    for (const auto& record : records_) {
        // Both ends count: a gift at the very start of the period or exactly at `at` is included.
        if (record.time < since || record.time > at || (receiver != 0 && record.receiver != receiver)) continue;
        byUid[receiver != 0 ? record.giver : record.receiver] += charmOf(record);
    }
    std::vector<Standing> rows;
    for (const auto& [uid, charm] : byUid) {
        if (charm > 0) rows.push_back({uid, charm});
    }
    // The map yields uids in ascending order and the sort is stable, so equal charm is ordered by
    // the lower uid and the result is the same on each call.
    std::stable_sort(rows.begin(), rows.end(), [](const Standing& a, const Standing& b) { return a.charm > b.charm; });
    return rows;
}

std::int64_t DemoGiftLedger::charm(std::int64_t uid, std::int64_t period, double at) const {
    std::int64_t sum = 0;
    for (const auto& row : contributors(uid, period, at)) sum += row.charm;
    return sum;
}

std::vector<DemoGiftLedger::Standing> DemoGiftLedger::contributors(std::int64_t receiver, std::int64_t period,
                                                                   double at) const {
    // Zero would mean every receiver to standingsLocked and return the overall ranking, so it is
    // answered here.
    if (receiver == 0) return {};
    std::lock_guard lock(mutex_);
    return standingsLocked(receiver, period, at);
}

std::vector<DemoGiftLedger::Standing> DemoGiftLedger::ranking(std::int64_t period, double at) const {
    std::lock_guard lock(mutex_);
    return standingsLocked(0, period, at);
}

std::int64_t DemoGiftLedger::rank(std::int64_t uid, std::int64_t period, double at) const {
    const auto rows = ranking(period, at);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Positions count from 1, and players with equal charm get different ones. Zero means no
        // charm in the period.
        if (rows[i].uid == uid) return static_cast<std::int64_t>(i + 1);
    }
    return 0;
}

std::vector<DemoGiftLedger::Record> DemoGiftLedger::received(std::int64_t uid, double at) const {
    std::lock_guard lock(mutex_);
    std::vector<Record> out;
    // Walks backwards, so the gift added last comes first.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->receiver == uid && it->time <= at) out.push_back(*it);
    }
    return out;
}

std::vector<DemoGiftLedger::Record> DemoGiftLedger::given(std::int64_t giver, std::int64_t receiver,
                                                          std::int64_t receiverKind, double at) const {
    std::lock_guard lock(mutex_);
    std::vector<Record> out;
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->giver != giver || it->time > at) continue;
        // A receiver of 0 lists gifts to anyone and ignores the kind. Otherwise both must match,
        // which keeps a team and a player with the same id apart.
        if (receiver != 0 && (it->receiver != receiver || it->receiverKind != receiverKind)) continue;
        out.push_back(*it);
    }
    return out;
}

DemoGiftLedger::Balance DemoGiftLedger::leftLocked(std::int64_t uid) const {
    // The grant, less what `uid` paid for everything given since the seed,
    // with the points moved otherwise.
    Balance left{kStartPoints, kStartFlowers};
    // Seeded gifts cost their givers nothing, so counting begins behind them. A gift with price 0
    // is paid in flowers, one each, the rest in points: three of gift 2 take 15 points, three of
    // gift 1 take 3 flowers.
    for (std::size_t i = seeded_.size(); i < records_.size(); ++i) {
        const Record& record = records_[i];
        if (record.giver != uid) continue;
        const DemoGift* gift = giftOf(record.giftId);
        if (!gift) continue;
        (gift->price == 0 ? left.flowers : left.points) -= gift->price == 0 ? record.count : gift->price * record.count;
    }
    for (const auto& [mover, points] : pointMoves_) {
        if (mover == uid) left.points += points;
    }
    return left;
}

DemoGiftLedger::Balance DemoGiftLedger::balance(std::int64_t uid) const {
    std::lock_guard lock(mutex_);
    return leftLocked(uid);
}

std::optional<DemoGiftLedger::Refusal> DemoGiftLedger::movePoints(std::int64_t uid, std::int64_t points) {
    std::lock_guard lock(mutex_);
    // A negative amount spends points and may use up the balance exactly: with 100 left, -100
    // passes and -120 is refused. Positive amounts are not checked.
    if (points < 0 && -points > leftLocked(uid).points) return Refusal{10040, "积分不足"};
    pointMoves_.emplace_back(uid, points);
    return std::nullopt;
}

std::optional<DemoGiftLedger::Refusal> DemoGiftLedger::give(std::int64_t giver, std::int64_t receiver,
                                                             std::int64_t receiverKind, std::int64_t giftId,
                                                             std::int64_t count, double at) {
    const DemoGift* gift = giftOf(giftId);
    // The count is bounded before it is multiplied by a price below.
    if (!gift || count < 1 || count > kMaxCount) return Refusal{10000, "参数非法"};
    std::lock_guard lock(mutex_);
    // The balance is read and the record appended under one lock, so two gifts at once cannot
    // spend the same points. A refusal leaves the ledger as it was.
    const Balance left = leftLocked(giver);
    if (gift->price == 0 && count > left.flowers) return Refusal{10041, "鲜花不足"};
    if (gift->price * count > left.points) return Refusal{10040, "积分不足"};
    // Records are only ever appended between resets, so the size plus one is an unused id: after
    // 40 records the next is 41.
    records_.push_back({static_cast<std::int64_t>(records_.size() + 1), giver, receiver, receiverKind, giftId, count, at});
    return std::nullopt;
}

}  // namespace demo
