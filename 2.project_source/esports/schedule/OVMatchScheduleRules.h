#pragma once
// What the schedule cells decide from a match, shared by every cell and page
// that shows one: the state badge, the time texts, the watch and guess
// buttons and the bracket words. A professional match carries its state; a
// league-server match has none, so its scores and winner decide it. Times
// are only shown, never used to decide a state.
#include <cstdint>
#include <string>

class OVEsportMatchModel;

class OVMatchScheduleRules {
public:
    static constexpr const char* kUnknownTime = "待定";

    // Badge picture of a professional match state; "" for none.
    static std::string esportStateBadge(std::int64_t state);
    // Badge picture of a league-server match.
    static std::string leagueStateBadge(std::int64_t score1, std::int64_t score2, std::int64_t winTeam);

    // A decimal text of Unix seconds in the device's time zone with the
    // pattern; "待定" when the text is missing or holds no time after the
    // epoch.
    static std::string startTimeText(const std::string& unixSeconds, const char* pattern);
    // A league-server date (decimal digits "yyyyMMdd") with the pattern; "-"
    // when the digits are no such date.
    static std::string leagueDateText(std::int64_t digits, const char* pattern);

    // What a professional match offers below its pairing.
    struct Buttons {
        bool hasLive = false;
        bool hasVideo = false;
        bool hasBet = false;
        bool watch = false;      // a watch button shows
        bool showLive = false;   // the live button is the one shown
        bool showVideo = false;  // the video button is the one shown
    };
    static Buttons buttonsOf(const OVEsportMatchModel& match);

    // "胜者组", or "败者组" with "第一轮" / "第二轮".
    static std::string bracketWords(const OVEsportMatchModel& match);

    // The alert a watch tap shows instead of opening a page, or "" when the
    // tap opens `url` (set then). Before the start: "直播将于%@开始".
    static std::string liveTapAlert(const OVEsportMatchModel* match, std::string* url);
    static std::string videoTapAlert(const OVEsportMatchModel* match, std::string* url);
};
