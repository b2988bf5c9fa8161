#pragma once
// The demo's one gift ledger: every gift given, seeded or sent through the
// app, with its giver, its receiver (a player or a team account), its count
// and its time, what each player was granted to spend, and the points earned
// or paid outside gifts (the daily sign-in, a paid rename). Every charm figure
// the demo serves (homes, charm pages, rankings, contributors), every gift
// notice and every balance of points (the sign-in's "credits" and "7-8") is
// read from it, so a gift or a payment moves them all at once.
// Thread-safe: the servers answer on their own threads.
//
//     DemoGiftLedger ledger;
//     ledger.seed(11, {10023, 10188}, {60000}, now);
//     ledger.charm(60000, DemoGiftLedger::kWeek, now);
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace demo {

struct DemoGift {
    std::int64_t id;
    const char* name;
    std::int64_t price;  // points a piece; 0 for the flower, which is paid with flowers
    std::int64_t charm;  // charm a piece brings its receiver
    const char* picture;  // on the image host
};

class DemoGiftLedger {
public:
    // The charm pages' periods ("type" of "7-3", "7-5", "7-6" and "12-5").
    static constexpr std::int64_t kTotal = 1;
    static constexpr std::int64_t kMonth = 2;
    static constexpr std::int64_t kWeek = 3;
    // Receiver kinds ("type" of "7-1").
    static constexpr std::int64_t kToPlayer = 1;
    static constexpr std::int64_t kToTeam = 2;
    // The most pieces one send carries: price times count stays far inside 64 bits.
    static constexpr std::int64_t kMaxCount = 9999;
    // What every player has left to spend once the seeded gifts are paid.
    static constexpr std::int64_t kStartPoints = 5000;
    static constexpr std::int64_t kStartFlowers = 10;

    struct Record {
        std::int64_t id = 0;  // in the order given, from 1
        std::int64_t giver = 0;
        std::int64_t receiver = 0;
        std::int64_t receiverKind = kToPlayer;
        std::int64_t giftId = 0;
        std::int64_t count = 0;
        double time = 0;  // Unix seconds
    };
    // One row of a ranking or a contributor list: a uid and its charm, most first.
    struct Standing {
        std::int64_t uid = 0;
        std::int64_t charm = 0;
    };
    struct Balance {
        std::int64_t points = 0;
        std::int64_t flowers = 0;
    };
    struct Refusal {
        int code = 0;
        std::string message;
    };

    static const std::vector<DemoGift>& catalogue();
    static const DemoGift* giftOf(std::int64_t id);
    // When the period that holds `at` began: the first of the month or
    // Monday, 00:00 in the players' zone (UTC+8); the dawn of time for kTotal.
    static double periodStart(std::int64_t period, double at);
    // Invented gifts of `players` to each other and to `teams`, each receiver
    // with givers of its own, in the 60 days before `at` (some within hours).
    static std::vector<Record> seededRecords(std::uint32_t seed, const std::vector<std::int64_t>& players,
                                             const std::vector<std::int64_t>& teams, double at);

    // Starts over from the seeded records; players' grants cover what those cost them.
    void seed(std::uint32_t seed, const std::vector<std::int64_t>& players, const std::vector<std::int64_t>& teams,
              double at);
    // Back to the seed: the gifts sent since are forgotten and paid back.
    void reset();

    // Figures as of `at` (gifts after it have not happened yet).
    std::int64_t charm(std::int64_t uid, std::int64_t period, double at) const;
    std::vector<Standing> contributors(std::int64_t receiver, std::int64_t period, double at) const;
    // Every receiver with charm in the period.
    std::vector<Standing> ranking(std::int64_t period, double at) const;
    // Place in the period's ranking, from 1; 0 when not ranked.
    std::int64_t rank(std::int64_t uid, std::int64_t period, double at) const;
    // Newest first: what `uid` received; what `giver` gave (to `receiver` of
    // that kind only, when `receiver` is not 0).
    std::vector<Record> received(std::int64_t uid, double at) const;
    std::vector<Record> given(std::int64_t giver, std::int64_t receiver, std::int64_t receiverKind, double at) const;
    Balance balance(std::int64_t uid) const;
    // Points earned (above 0) or paid (below 0) for something else than a
    // gift; a payment above the points left is refused (10040) and moves nothing.
    std::optional<Refusal> movePoints(std::int64_t uid, std::int64_t points);

    // Records the gift when its giver can pay for it (the receiver checked by
    // the caller); 10000 for an unknown gift or a count outside 1 to
    // kMaxCount, 10040 without the points, 10041 without the flowers.
    std::optional<Refusal> give(std::int64_t giver, std::int64_t receiver, std::int64_t receiverKind,
                                std::int64_t giftId, std::int64_t count, double at);

private:
    static std::int64_t charmOf(const Record& record);
    std::vector<Standing> standingsLocked(std::int64_t receiver, std::int64_t period, double at) const;
    // What `uid` has left to spend.
    Balance leftLocked(std::int64_t uid) const;

    mutable std::mutex mutex_;
    std::vector<Record> seeded_;
    std::vector<Record> records_;
    // Points moved outside gifts since the seed: {uid, points}.
    std::vector<std::pair<std::int64_t, std::int64_t>> pointMoves_;
};

}  // namespace demo
