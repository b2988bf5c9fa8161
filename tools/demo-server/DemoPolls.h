#pragma once
// The demo backend's polls: the first thread of every board carries a text
// poll, answers ("26-1") are counted per signed-in user, and new poll threads
// ("2-1" with "type" 1) join their board's list. Thread-safe: the servers
// answer on their own threads.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"

class DemoPolls {
public:
    static constexpr std::int64_t kFirstCreatedTid = 10000;
    // The poll editor's limits (UTF-16 units): a text option, a picture
    // option's caption; and the longest key of an uploaded picture.
    static constexpr std::size_t kMaxOptionLength = 15;
    static constexpr std::size_t kMaxCaptionLength = 10;
    static constexpr std::size_t kMaxImageKeyLength = 256;

    // Whether the board thread (board × 100 + index) carries the seeded poll.
    static bool hasSeededPoll(std::int64_t tid) { return tid < kFirstCreatedTid && tid % 100 == 0; }

    // "pollInfo" of a thread for the user of the session, or null without a poll.
    Value pollJSON(std::int64_t tid, const std::string& sid) const;
    // The reply to "26-1".
    Value answer(std::int64_t tid, const std::string& pollanswers, const std::string& sid);
    // The refusal of "2-1" with "type" 1 for a poll these parameters do not
    // make (too few or many options, options too long, a bad duration);
    // null when they make one.
    static Value refusalOf(const Value& params);
    // The reply to "2-1" with "type" 1; `thread` is the new thread without its poll.
    Value create(const Value& params, Value thread);
    // New poll threads of a board, newest first, with their polls for `sid`.
    std::vector<Value> createdThreads(std::int64_t fid, const std::string& sid) const;
    // A created thread by id (null when none).
    Value createdThread(std::int64_t tid, const std::string& sid) const;
    // Forgets every vote and created poll thread.
    void reset();

private:
    struct Poll {
        std::int64_t expiration = 86400 * 3;
        std::int64_t multiple = 0;
        std::int64_t isImage = 0;
        // (option id, text, image URL, votes)
        struct Option {
            std::int64_t id = 0;
            std::string text;
            std::string image;
            std::int64_t votes = 0;
        };
        std::vector<Option> options;
        // sid → the option ids that user chose
        std::map<std::string, std::set<std::int64_t>> voters;
    };
    Poll& pollLocked(std::int64_t tid) const;
    Value pollJSONLocked(std::int64_t tid, const std::string& sid) const;

    mutable std::mutex mutex_;
    mutable std::map<std::int64_t, Poll> polls_;
    std::vector<std::pair<std::int64_t, Value>> created_;  // (fid, thread)
    std::int64_t nextTid_ = kFirstCreatedTid;
};
