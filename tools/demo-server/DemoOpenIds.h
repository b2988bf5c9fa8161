#pragma once
// The open ids the open-id service issued: one per account, made from 16
// random bytes the first time the account's checked ticket asks, the same
// after; nothing about an account tells its open id. The community sign-in
// takes only an open id issued here and finds the account's seat in the
// content by it; any other text names nobody.
//
//     const std::string openId = openIds.issue("10001", "seat-of-10001");
//     openIds.seatOf(openId);        // "seat-of-10001"
//     openIds.seatOf("demo-12345");  // nullopt
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace demo {

class DemoOpenIds {
public:
    // The account's open id; `seat` is the content key of its player.
    std::string issue(const std::string& account, const std::string& seat);
    // The seat of an issued open id; nullopt for any other text.
    std::optional<std::string> seatOf(const std::string& openId) const;
    // Records an open id as issued (a test's player, as a seeded account
    // table would hold it); the open id is its own seat.
    void admit(const std::string& openId);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> openIdOfAccount_;
    std::map<std::string, std::string> seatOfOpenId_;
};

}  // namespace demo
