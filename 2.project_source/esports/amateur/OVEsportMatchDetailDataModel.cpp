/*
 * Turns the separately loaded parts of one match into an ordered list of table sections. Setters
 * for displayed parts store their input and run refreDataArray(), which asks the section builders
 * for fresh rows and then replaces dataArray_. The match state decides whether enrolment or the
 * schedule is shown, and optional parts appear only when they have content. Enrolled teams and
 * their count belong to the selected play date and are swapped through two caches keyed by its
 * text. The count setter does not rebuild, so it has to be called before the setter that should
 * show it.
 */
#include "esports/amateur/OVEsportMatchDetailDataModel.h"

#include "esports/amateur/OVEsportMatchDetailCellModel.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/ValueAccess.h"
#include "foundation/WholeNumber.h"
#include "news/OVInformationModel.h"

namespace {
using Row = OVEsportMatchDetailCellModel;

Ref<Row> row(std::int64_t type) { return Row::withType(type); }

Ref<Row> titleRow(const std::string& title, bool showFullInfo) {
    auto r = row(Row::SectionTitle);
    r->title = title;
    r->showFullInfo = showFullInfo;
    return r;
}

Ref<Row> infoRow(const std::string& title, const std::string& info) {
    auto r = row(Row::InfoLine);
    r->title = title;
    r->info = info;
    return r;
}

Ref<Row> noteRow(const std::string& note) {
    auto r = row(Row::NoData);
    r->title = note;
    return r;
}

Ref<Row> moreRow(std::int64_t kind) {
    auto r = row(Row::WatchMore);
    r->value = kind;
    return r;
}

// The two numbers travel in different fields: the limit as a number in `value`, the enrolled count
// as text in `info`.
Ref<Row> countRow(std::int64_t total, std::int64_t enrolled) {
    auto r = row(Row::JoinNum);
    r->value = total;
    r->info = std::to_string(enrolled);
    return r;
}

// A number, or a text that is a whole number; anything else 0.
std::int64_t integerOf(const Value* v) {
    if (!v) return 0;
    if (v->is_number()) return integerValue(v);
    if (v->is_string()) return str::wholeNumber<std::int64_t>(v->get_ref<const std::string&>()).value_or(0);
    return 0;
}

// The text of a value that may come as a text or a number.
std::string textOf(const Value* v) {
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    // Integers are printed directly and other numbers as their JSON text, so 3 gives "3" and 1.5
    // gives "1.5".
    if (v->is_number_integer()) return std::to_string(v->get<std::int64_t>());
    if (v->is_number()) return v->dump();
    return {};
}

// The cache key of a play date: its "playTime" text, or none.
std::optional<std::string> playTimeKey(const Value& playTime) {
    // The object check comes before the lookup, so a null selection simply has no key and neither
    // reads nor fills the caches.
    const Value* text = playTime.is_object() ? objectForKey(playTime, "playTime") : nullptr;
    if (!text || !text->is_string()) return std::nullopt;
    return text->get<std::string>();
}
}  // namespace

std::string OVEsportMatchDetailDataModel::startTimeText(double unixSeconds) {
    NSDateFormatter formatter("M月d日 HH:mm");
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(unixSeconds));
}

void OVEsportMatchDetailDataModel::setMatchDetail(const Ref<OVEsportMatchDetailModel>& match) {
    matchDetail_ = match;
    refreDataArray();
}

void OVEsportMatchDetailDataModel::setMatchNews(const std::vector<Ref<OVInformationModel>>& news) {
    matchNews_ = news;
    refreDataArray();
}

void OVEsportMatchDetailDataModel::setDataComment(const std::vector<Ref<OVEsportGuessCommentModel>>& comments) {
    dataComment_ = comments;
    refreDataArray();
}

void OVEsportMatchDetailDataModel::setMyJoinClan(const Ref<OVEsportMatchMyJoinClanModelDataRsp>& mine) {
    myJoinClan_ = mine;
    refreDataArray();
}

bool OVEsportMatchDetailDataModel::hasMyTeam() const { return myJoinClan_ && myJoinClan_->team; }

void OVEsportMatchDetailDataModel::setJoinUsers(const std::vector<Ref<OVEsportMatchJoinUserModel>>& users) {
    joinUsers_ = users;
    refreDataArray();
}

// Set the count before the list: the rebuild and the cache both take alreadyJoinClanNum_ as it is
// now. If the count goes from 0 to 5 only afterwards, this date keeps 0 in the cache and shows it
// when selected again. Passing nullopt clears the shown teams but leaves cached entries alone.
void OVEsportMatchDetailDataModel::setJoinClans(std::optional<JoinClans> clans) {
    joinClans_ = std::move(clans);
    if (joinClans_ && !selectedPlayTime_.is_null()) {
        if (const auto key = playTimeKey(selectedPlayTime_)) {
            joinClansCache_[*key] = *joinClans_;
            joinClanNumCache_[*key] = alreadyJoinClanNum_;
        }
    }
    refreDataArray();
}

void OVEsportMatchDetailDataModel::setSelectedPlayTime(const Value& playTime) {
    selectedPlayTime_ = playTime;
    const auto key = playTimeKey(playTime);
    // end() stands for both a date without a key and a date not cached yet, so one comparison
    // below covers both. A cached empty list is still a hit and stays distinct from nullopt, which
    // means not loaded.
    const auto clans = key ? joinClansCache_.find(*key) : joinClansCache_.end();
    joinClans_ = clans == joinClansCache_.end() ? std::nullopt : std::optional<JoinClans>(clans->second);
    const auto count = key ? joinClanNumCache_.find(*key) : joinClanNumCache_.end();
    // A date not cached yet starts from 0 rather than keeping the previous date's count.
    alreadyJoinClanNum_ = count == joinClanNumCache_.end() ? 0 : count->second;
    refreDataArray();
}

std::string OVEsportMatchDetailDataModel::seletedTime() const { return playTimeKey(selectedPlayTime_).value_or(""); }

// Sections are gathered in a local list and replace dataArray_ only at the end. Row objects are
// made anew on each run, so a row held from an earlier run is no longer part of the table.
void OVEsportMatchDetailDataModel::refreDataArray() {
    // The section builders dereference matchDetail_ without a check; this default model lets news
    // or comments arrive before the match itself.
    if (!matchDetail_) matchDetail_ = New<OVEsportMatchDetailModel>();
    const auto& match = *matchDetail_;
    std::vector<Section> sections;
    sections.push_back(introSection());
    sections.push_back(basicInfoSection());
    if (match.state == 1) sections.push_back(enrolmentSection());
    // From state 2 on the count row stands alone and uses the match-wide limit, not the selected
    // date's. States below 1 get neither this row nor the enrolment section.
    if (match.state >= 2) sections.push_back({countRow(match.teamsNumber, alreadyJoinClanNum_)});
    if (match.state >= 2 && !match.unprofessionalMatch.empty()) {
        Section schedule{row(Row::Space), titleRow("赛事进程", true)};
        for (const auto& fixture : match.unprofessionalMatch) {
            auto r = row(Row::BracketMatch);
            r->data = fixture;
            schedule.push_back(r);
        }
        sections.push_back(schedule);
    }
    if (hasMyTeam()) {
        auto mine = row(Row::MyClan);
        mine->data = myJoinClan_;
        sections.push_back({row(Row::Space), titleRow("我的参赛战队", false), mine});
    }
    // The spacer and the title already make two rows, so only a third makes the section worth
    // showing. A player's team is enough for that: its rank row appears even when the match lists
    // no rewards.
    if (auto rewards = rewardSection(); rewards.size() > 2) sections.push_back(rewards);
    if (!matchNews_.empty()) {
        Section news{row(Row::Space), titleRow("比赛资讯", true)};
        for (const auto& item : matchNews_) {
            auto r = row(Row::News);
            r->data = item;
            news.push_back(r);
        }
        sections.push_back(news);
    }
    if (match.guest.is_array() && !match.guest.empty()) {
        Section guests{row(Row::Space), titleRow("特邀嘉宾", false)};
        for (const auto& guest : match.guest) {
            auto r = row(Row::Guest);
            r->value = guest;
            guests.push_back(r);
        }
        sections.push_back(guests);
    }
    sections.push_back(commentSection());
    dataArray_ = std::move(sections);
}

// Like the other builders, relies on refreDataArray() having made matchDetail_ non-null.
OVEsportMatchDetailDataModel::Section OVEsportMatchDetailDataModel::introSection() const {
    auto intro = row(Row::Intro);
    intro->imageUrlStr = matchDetail_->advertisingImage;
    intro->title = matchDetail_->title;
    intro->info = matchDetail_->description_;
    return {intro};
}

OVEsportMatchDetailDataModel::Section OVEsportMatchDetailDataModel::basicInfoSection() const {
    const auto& match = *matchDetail_;
    Section section{row(Row::Space), titleRow("基本信息", true), infoRow("比赛时间：", startTimeText(match.startTime))};
    // The address sits inside a JSON object that may be absent or of another shape. Its line is
    // then kept with an empty text, whereas organiser and telephone lines are left out when empty.
    const Value* address = match.placeBelong.is_object() ? objectForKey(match.placeBelong, "address") : nullptr;
    section.push_back(infoRow("比赛地方：", address && address->is_string() ? address->get<std::string>() : ""));
    if (!match.hoster.empty()) section.push_back(infoRow("比赛举办方：", match.hoster));
    if (!match.telephone.empty()) section.push_back(infoRow("联系电话：", match.telephone));
    return section;
}

// Not const, because it may pick the first play date. That is a plain assignment:
// setSelectedPlayTime() would start a second rebuild inside this one and, with nothing cached for
// the date, drop the teams and count already set. It must happen before the total below is worked
// out, which depends on the selection.
OVEsportMatchDetailDataModel::Section OVEsportMatchDetailDataModel::enrolmentSection() {
    const auto& match = *matchDetail_;
    Section section{row(Row::Space)};
    const bool hasDates = match.playTimeArray.is_array() && !match.playTimeArray.empty();
    if (hasDates) {
        auto dates = row(Row::PlayTimes);
        dates->value = match.playTimeArray;
        section.push_back(dates);
        // The first rebuild selects the first date; the caches stay as they are.
        if (selectedPlayTime_.is_null()) selectedPlayTime_ = match.playTimeArray.front();
    }
    // With a date selected the limit is that date's own "todayTeamsNumber", as a number or as
    // text: "16" with 5 teams enrolled gives a row with value 16 and info "5". A missing entry
    // gives 0, which OVEsportMatchEnjionNumCell draws as no limit.
    const std::int64_t total = selectedPlayTime_.is_null()
                                   ? match.teamsNumber
                                   : integerOf(selectedPlayTime_.is_object()
                                                   ? objectForKey(selectedPlayTime_, "todayTeamsNumber")
                                                   : nullptr);
    section.push_back(countRow(total, alreadyJoinClanNum_));
    section.push_back(row(Row::DayJoinClanTitle));
    // A date still loading (nullopt) and a date without teams both end in the note row.
    if (joinClans_ && !joinClans_->empty()) {
        for (const auto& clan : *joinClans_) {
            auto r = row(Row::JoinClan);
            r->data = clan;
            section.push_back(r);
        }
    } else {
        section.push_back(noteRow("暂无战队报名"));
    }
    section.push_back(moreRow(Row::kMoreTeams));
    if (!joinUsers_.empty()) {
        auto people = row(Row::JoinPerson);
        people->members = joinUsers_;
        // The headcount comes from the match, not from the size of joinUsers_, so the two may
        // differ.
        people->info = std::to_string(match.attendPeopleNumber);
        section.push_back(people);
    }
    return section;
}

// Builds the reward rows and, in the same pass, looks for the player's own team among them. The
// spacer and title are added unconditionally; refreDataArray() relies on exactly these two when it
// decides whether to show the section.
OVEsportMatchDetailDataModel::Section OVEsportMatchDetailDataModel::rewardSection() const {
    const auto& match = *matchDetail_;
    Section section{row(Row::Space), titleRow(match.state == 3 ? "比赛结果" : "比赛奖励", false)};
    Ref<Row> rankLine;
    if (hasMyTeam()) {
        // The rank row goes in ahead of the rewards with "-" as its text. rankLine refers to the
        // same row object, so the loop can still fill in the rank after it has been added.
        rankLine = infoRow("我的战队排名：", "-");
        section.push_back(rankLine);
    }
    if (!match.reward.is_array()) return section;
    const std::string myTeamId = hasMyTeam() ? myJoinClan_->team->teamId : std::string();
    for (const auto& reward : match.reward) {
        auto r = row(Row::Reward);
        r->value = reward;
        section.push_back(r);
        // Only the rank search is skipped here; the reward's row is already in the section.
        if (!rankLine || myTeamId.empty() || !reward.is_object()) continue;
        const Value* team = objectForKey(reward, "team");
        const Value* id = team && team->is_object() ? objectForKey(*team, "id") : nullptr;
        // Ids are compared as text: for team "7", a reward with team id "7" and rank 2 turns "-"
        // into "2", while a numeric id 7 does not match.
        if (id && id->is_string() && id->get<std::string>() == myTeamId) {
            rankLine->info = textOf(objectForKey(reward, "rank"));
        }
    }
    return section;
}

// Present for every match, even without comments; the link to more comments is added only when
// there are some to continue from.
OVEsportMatchDetailDataModel::Section OVEsportMatchDetailDataModel::commentSection() const {
    Section section{row(Row::Space), titleRow("评论", false)};
    if (dataComment_.empty()) {
        section.push_back(noteRow("暂无评论"));
    } else {
        for (const auto& comment : dataComment_) {
            auto r = row(Row::Comment);
            r->data = comment;
            section.push_back(r);
        }
        section.push_back(moreRow(Row::kMoreComments));
    }
    section.push_back(row(Row::Space));
    return section;
}
