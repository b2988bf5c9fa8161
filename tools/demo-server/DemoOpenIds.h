#pragma once
// The open ids the open-id service issued: one per account, made from 16
// random bytes the first time the account's checked ticket asks, the same
// after; nothing about an account tells its open id. The community sign-in
// takes only an open id issued here and finds the account's seat in the
// content by it; any other text names nobody. Kept in a file, the issued ids
// outlive a restart of the backend, as a real service keeps them: an app
// still signed in with one stays signed in. So does which accounts signed in
// before: a kept sandbox does not open on the first-login page again; and
// which devices proved each account to the login server, so that strangers'
// guesses do not keep the owner's phone out after a restart.
//
//     openIds.keepIn(stateFolder / DemoOpenIds::kFileName, seatOfAccount, &error);
//     const std::string openId = openIds.issue("10001", "seat-of-10001");
//     openIds.seatOf(openId);        // "seat-of-10001"
//     openIds.seatOf("demo-12345");  // nullopt
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

namespace demo {

class DemoOpenIds {
public:
    static constexpr const char* kFileName = "open-ids.json";

    // From now on keeps every issued open id in `file` ({"openIds": {account:
    // open id}, "signedIn": [account], "provenDevices": {account: [device as
    // hex]}}, readable by its owner only; a file without "signedIn" or
    // "provenDevices" is read as one where nobody signed in yet), after
    // taking the ones it holds (`seatOfAccount` gives their seats). False with
    // `error` when the file cannot be read or is no such list; it is then left
    // as it is and nothing is kept.
    bool keepIn(const std::filesystem::path& file, const std::function<std::string(const std::string&)>& seatOfAccount,
                std::string* error);
    // The account's open id; `seat` is the content key of its player.
    std::string issue(const std::string& account, const std::string& seat);
    // The seat of an issued open id; nullopt for any other text.
    std::optional<std::string> seatOf(const std::string& openId) const;
    // Records an open id as issued (a test's player, as a seeded account
    // table would hold it), not signed in yet; the open id is its own seat.
    // Not kept in the file.
    void admit(const std::string& openId);
    // Whether this is the first sign-in of the open id's account; marks it
    // signed in (and keeps that with the ids).
    bool firstSignIn(const std::string& openId);

    // The devices (their GUIDs) that proved each account to the login
    // server, oldest first, at most LoginFakeSignInGuard::kProvenPerAccount
    // an account; the account's list is kept as given.
    using ProvenDevices = std::map<std::uint64_t, std::vector<Bytes>>;
    ProvenDevices provenDevices() const;
    void keepProvenDevices(std::uint64_t account, const std::vector<Bytes>& devices);

    // What a file holds: the accounts and their open ids, the accounts that
    // signed in, and the devices that proved them.
    struct Kept {
        std::map<std::string, std::string> openIds;
        std::set<std::string> signedIn;
        ProvenDevices provenDevices;
    };
    // A file's text; nullopt with `error` for anything but what keepIn writes.
    static std::optional<Kept> parse(std::string_view text, std::string* error);

private:
    // Writes every issued id to the file; call with mutex_ held.
    bool writeLocked(std::string* error) const;
    // The same, telling the log what could not be kept.
    void writeOrWarnLocked() const;

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::map<std::string, std::string> openIdOfAccount_;
    std::map<std::string, std::string> seatOfOpenId_;
    std::set<std::string> signedIn_;  // open ids
    ProvenDevices provenDevices_;
};

}  // namespace demo
