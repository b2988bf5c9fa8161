/*
 * Plain decisions from match fields to picture names, texts and button flags; nothing here keeps
 * state or touches a view. The tap functions answer in two ways at once: a non-empty return is the
 * alert to show, and an empty one means the address was written to the out parameter if the caller
 * gave one. The live alert builds its start time through startTimeText, so an unknown time reads
 * the same there as elsewhere.
 */
#include "esports/schedule/OVMatchScheduleRules.h"

#include "esports/model/OVEsportMatchModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/StringFormat.h"

std::string OVMatchScheduleRules::esportStateBadge(std::int64_t state) {
    switch (state) {
    case 0: return "match_nostart_icon";
    case 1: return "match_starting_icon";
    case 2: return "match_end_icon";
    default: return "";
    }
}

std::string OVMatchScheduleRules::leagueStateBadge(std::int64_t score1, std::int64_t score2, std::int64_t winTeam) {
    // The 0:0 test comes first and outranks the winner. 1:0 with winTeam 0 counts as running, 2:1
    // with winTeam 1 as ended.
    if (score1 == 0 && score2 == 0) return "match_nostart_icon";
    return winTeam >= 1 ? "match_end_icon" : "match_starting_icon";
}

std::string OVMatchScheduleRules::startTimeText(const std::string& unixSeconds, const char* pattern) {
    // A missing time would otherwise read as the first day of 1970; an
    // unreadable one ("1800000000abc") is as good as missing.
    const std::int64_t seconds = OVEsportMatchModel::unixSeconds(unixSeconds).value_or(0);
    if (seconds <= 0) return kUnknownTime;
    NSDateFormatter formatter(pattern);
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(static_cast<double>(seconds)));
}

// 20240315 with the pattern "MM-dd" gives "03-15". Reader and writer both keep the default time
// zone, so the day does not shift between them.
std::string OVMatchScheduleRules::leagueDateText(std::int64_t digits, const char* pattern) {
    NSDateFormatter reader("yyyyMMdd");
    const auto date = reader.dateFromString(std::to_string(digits));
    if (!date) return "-";
    NSDateFormatter writer(pattern);
    return writer.stringFromDate(*date);
}

OVMatchScheduleRules::Buttons OVMatchScheduleRules::buttonsOf(const OVEsportMatchModel& match) {
    Buttons b;
    b.hasLive = !match.liveURL.empty();
    b.hasVideo = !match.videoURL.empty();
    b.hasBet = !match.toLatestBetUrl.empty();
    // While a match runs, the live button wins and the video only stands in when there is no live
    // address. Once it has ended, only the video counts. So showLive and showVideo are never both
    // true, while the has flags report the addresses whatever the state.
    if (match.state == 1) {
        b.showLive = b.hasLive;
        b.showVideo = !b.hasLive && b.hasVideo;
    } else if (match.state == 2) {
        b.showVideo = b.hasVideo;
    }
    b.watch = b.showLive || b.showVideo;
    return b;
}

std::string OVMatchScheduleRules::bracketWords(const OVEsportMatchModel& match) {
    // In group 0 the round is ignored. For any other group, round 0 reads "第一轮" and every other
    // value "第二轮".
    if (match.group == 0) return "胜者组";
    return std::string("败者组") + (match.groupRound == 0 ? "第一轮" : "第二轮");
}

std::string OVMatchScheduleRules::liveTapAlert(const OVEsportMatchModel* match, std::string* url) {
    // A null match is treated like one that has not started and gives "直播将于待定开始". This test
    // precedes the address test, so a live address already present does not open before the start.
    if (!match || match->state == 0) {
        const std::string start = match ? startTimeText(match->startTime, "MM月dd日 HH:mm") : kUnknownTime;
        return stringWithFormat("直播将于%@开始", {start});
    }
    if (match->liveURL.empty()) return "暂无直播~";
    if (url) *url = match->liveURL;
    return "";
}

std::string OVMatchScheduleRules::videoTapAlert(const OVEsportMatchModel* match, std::string* url) {
    // The state plays no part here: a video address opens whether or not the match has ended.
    if (!match || match->videoURL.empty()) return "暂无视频~";
    if (url) *url = match->videoURL;
    return "";
}
