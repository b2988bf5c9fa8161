/*
 * Holds polls and the threads created with them in memory, behind one mutex that the public
 * methods touching this state take; the helpers ending in Locked rely on the caller holding it. A
 * seeded poll is filled in when it is first read or answered, while create() stores a new poll and
 * its thread apart. The two are joined again when a thread is read, because the poll's JSON
 * depends on who asks. An answer raises the option counts and records the voter, which bars a
 * second one.
 */
#include "demo-server/DemoPolls.h"

#include <algorithm>

#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

namespace {
const std::vector<std::string> kDemoPollOptions = {"先拿红再拿蓝", "先拿蓝再拿红", "直接去抓下路"};
Value demoPollReply(int code, const std::string& msg, Value data = nullptr) {
    return Value{{"code", code}, {"msg", msg}, {"data", std::move(data)}};
}
}  // namespace

// Finds or makes the entry; polls_ is mutable so that const readers can do this too. A seeded poll
// gets its options when the entry is new, so later calls keep the votes. For tid 100 the option
// ids are 1000, 1001 and 1002. Callers first make sure that the thread has a poll, or an empty
// entry would stay behind.
DemoPolls::Poll& DemoPolls::pollLocked(std::int64_t tid) const {
    auto [it, added] = polls_.try_emplace(tid);
    if (added && hasSeededPoll(tid)) {
        std::int64_t votes = 3;
        for (std::size_t i = 0; i < kDemoPollOptions.size(); ++i) {
            it->second.options.push_back({tid * 10 + static_cast<std::int64_t>(i), kDemoPollOptions[i], "", votes});
            // Starting from 3, the three options get 3, 5 and 1 votes.
            votes = votes == 3 ? 5 : 1;
        }
    }
    return it->second;
}

Value DemoPolls::pollJSONLocked(std::int64_t tid, const std::string& sid) const {
    const auto found = polls_.find(tid);
    // Asked before pollLocked, which would add an entry for any tid it is given.
    if (found == polls_.end() && !hasSeededPoll(tid)) return nullptr;
    const Poll& poll = pollLocked(tid);
    if (poll.options.empty()) return nullptr;
    const auto mine = poll.voters.find(sid);
    // Summed over the options, because the seeded votes have no entries in poll.voters: an
    // untouched seeded poll gives 3 + 5 + 1 = 9.
    std::int64_t voters = 0;
    for (const auto& option : poll.options) voters += option.votes;
    Value options = Value::array();
    for (std::size_t i = 0; i < poll.options.size(); ++i) {
        const auto& option = poll.options[i];
        const bool chosen = mine != poll.voters.end() && mine->second.count(option.id) > 0;
        options.push_back(Value{{"polloptionid", option.id}, {"tid", tid}, {"votes", option.votes},
                                {"displayorder", static_cast<std::int64_t>(i)}, {"polloption", option.text},
                                {"imgInfo", option.image}, {"isset", chosen ? 1 : 0}});
    }
    return Value{{"tid", tid},           {"multiple", poll.multiple},
                 {"maxchoices", poll.multiple != 0 ? static_cast<std::int64_t>(poll.options.size()) : 1},
                 {"isimage", poll.isImage},  {"expiration", poll.expiration},
                 {"voters", voters},         {"allowVote", mine == poll.voters.end() ? 1 : 0},
                 {"pollOption", options}};
}

Value DemoPolls::pollJSON(std::int64_t tid, const std::string& sid) const {
    std::lock_guard lock(mutex_);
    return pollJSONLocked(tid, sid);
}

// Checks everything before it counts anything, so a refused answer leaves the poll as it was. A
// number that matches no option is passed over, and the answer is refused when none remains. The
// chosen ids form a set, so "1000|1000" is one vote for option 1000.
Value DemoPolls::answer(std::int64_t tid, const std::string& pollanswers, const std::string& sid) {
    std::lock_guard lock(mutex_);
    if (polls_.find(tid) == polls_.end() && !hasSeededPoll(tid)) return demoPollReply(10006, "投票不存在");
    Poll& poll = pollLocked(tid);
    if (sid.empty()) return demoPollReply(10029, "请重新登录");
    if (poll.voters.count(sid)) return demoPollReply(3, "您已经投过票了");
    std::set<std::int64_t> chosen;
    for (const auto& part : str::components(pollanswers, "|")) {
        // Each part whole: "1000abc" names no option rather than option 1000.
        const auto id = str::wholeNumber<std::int64_t>(part);
        if (!id) return demoPollReply(4, "投票选项不正确");
        for (const auto& option : poll.options) {
            if (option.id == *id) chosen.insert(*id);
        }
    }
    if (chosen.empty() || (poll.multiple == 0 && chosen.size() > 1)) return demoPollReply(4, "投票选项不正确");
    for (auto& option : poll.options) {
        if (chosen.count(option.id)) option.votes += 1;
    }
    poll.voters[sid] = chosen;
    return demoPollReply(0, "");
}

// Needs no lock, since it looks at the parameters alone; a caller can therefore ask it before
// spending anything on the request.
Value DemoPolls::refusalOf(const Value& params) {
    if (!params.is_object()) return demoPollReply(4, "参数错误");
    const Value* texts = params.contains("pollText") ? &params["pollText"] : nullptr;
    const Value* images = params.contains("pollImg") ? &params["pollImg"] : nullptr;
    // The longer list counts, so a picture poll without captions is measured by its pictures.
    const std::size_t count = std::max(texts && texts->is_array() ? texts->size() : 0,
                                       images && images->is_array() ? images->size() : 0);
    if (count < 2 || count > 12) return demoPollReply(4, "投票选项需要2至12项");
    const std::int64_t days = params.value("days", Value(7)).is_number_integer() ? params["days"].get<std::int64_t>() : 7;
    if (days < 1 || days > 99) return demoPollReply(4, "投票有效期不正确");
    // A picture poll's texts are its pictures' captions.
    const bool pictures = params.value("pollType", Value(0)) == Value(1);
    const std::size_t longest = pictures ? kMaxCaptionLength : kMaxOptionLength;
    for (const Value* list : {texts, images}) {
        if (!list || !list->is_array()) continue;
        for (const auto& item : *list) {
            // Items that are not text pass here; create() leaves the matching text or image empty.
            if (!item.is_string()) continue;
            const std::string& text = item.get_ref<const std::string&>();
            if (list == texts && str::utf16Length(text) > longest) {
                return demoPollReply(4, "投票选项不得超过" + std::to_string(longest) + "个字符");
            }
            if (list == images && text.size() > kMaxImageKeyLength) return demoPollReply(4, "投票图片有误");
        }
    }
    return nullptr;
}

// Validates before locking, then stores the poll under its new tid and the thread separately,
// without its poll.
Value DemoPolls::create(const Value& params, Value thread) {
    if (Value refusal = refusalOf(params); !refusal.is_null()) return refusal;
    std::lock_guard lock(mutex_);
    const Value* texts = params.contains("pollText") ? &params["pollText"] : nullptr;
    const Value* images = params.contains("pollImg") ? &params["pollImg"] : nullptr;
    const std::size_t count = std::max(texts && texts->is_array() ? texts->size() : 0,
                                       images && images->is_array() ? images->size() : 0);
    const std::int64_t days = params.value("days", Value(7)).is_number_integer() ? params["days"].get<std::int64_t>() : 7;
    // Ids run upwards from kFirstCreatedTid, the bound below which hasSeededPoll looks, so a
    // created thread cannot be taken for a seeded one.
    const std::int64_t tid = nextTid_++;
    Poll poll;
    // A duration in seconds, not a moment: 7 days give 604800.
    poll.expiration = days * 86400;
    poll.multiple = params.value("pollMulti", Value(0)) == Value(1) ? 1 : 0;
    poll.isImage = params.value("pollType", Value(0)) == Value(1) ? 1 : 0;
    for (std::size_t i = 0; i < count; ++i) {
        Poll::Option option;
        // At most 12 options fit easily into the hundred ids a thread has: tid 10000 owns 1000000
        // to 1000011.
        option.id = tid * 100 + static_cast<std::int64_t>(i);
        if (texts && i < texts->size() && (*texts)[i].is_string()) option.text = (*texts)[i].get<std::string>();
        if (images && i < images->size() && (*images)[i].is_string()) option.image = (*images)[i].get<std::string>();
        poll.options.push_back(option);
    }
    polls_[tid] = poll;
    thread["tid"] = tid;
    const std::int64_t fid = thread.value("fid", Value(1)).is_number_integer() ? thread["fid"].get<std::int64_t>() : 1;
    // Put in front, which is what makes createdThreads() list the newest first.
    created_.insert(created_.begin(), {fid, thread});
    return demoPollReply(0, "", Value{{"tid", tid}, {"fid", fid}, {"extraMessage", ""}});
}

std::vector<Value> DemoPolls::createdThreads(std::int64_t fid, const std::string& sid) const {
    std::lock_guard lock(mutex_);
    std::vector<Value> threads;
    for (const auto& [board, thread] : created_) {
        if (board != fid) continue;
        // The poll goes into a copy, so one user's choices do not end up in the stored thread. The
        // Locked helper is used because the mutex is already held and cannot be taken twice.
        Value shown = thread;
        shown["pollInfo"] = pollJSONLocked(thread["tid"].get<std::int64_t>(), sid);
        threads.push_back(shown);
    }
    return threads;
}

Value DemoPolls::createdThread(std::int64_t tid, const std::string& sid) const {
    std::lock_guard lock(mutex_);
    for (const auto& entry : created_) {
        if (entry.second["tid"] != tid) continue;
        Value shown = entry.second;
        shown["pollInfo"] = pollJSONLocked(tid, sid);
        return shown;
    }
    return nullptr;
}

void DemoPolls::reset() {
    std::lock_guard lock(mutex_);
    polls_.clear();
    created_.clear();
    // The next created thread gets tid 10000 again, which is free because the old polls and
    // threads are gone.
    nextTid_ = kFirstCreatedTid;
}
