/*
 * Gives each account a lasting random open id, finds the seat behind an open id, and remembers who
 * has signed in and which devices were proven. The maps are shared between threads under mutex_.
 * keepIn() loads a JSON file and names it as the place to save; from then on a new id, a first
 * sign-in or a change of proven devices rewrites the whole document. Without keepIn() everything
 * lives in memory only.
 */
#include "demo-server/DemoOpenIds.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "LoginFakeSignInGuard.h"
#include "core/Bytes.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/WholeNumber.h"
#include "storage/AtomicFile.h"
#include "storage/NSError.h"

namespace demo {

namespace {

// 32 lower-case hexadecimal digits, as issue() makes them.
bool demoOpenIdWellFormed(const std::string& openId) {
    return openId.size() == 32 && openId.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// An account number as the service keys it: 32 bits, not 0, no leading zero.
bool demoAccountWellFormed(const std::string& account) {
    const auto number = str::wholeNumber<std::uint64_t>(account, 1, 0xFFFFFFFFull);
    // Writing the number back must give the same text: "007" would come back as "7" and is
    // refused, so an account has a single spelling as a key.
    return number && std::to_string(*number) == account;
}

// The "provenDevices" object of a kept file; nullopt with `error` for
// anything else.
std::optional<DemoOpenIds::ProvenDevices> demoProvenDevices(const Value& object, std::string* error) {
    if (!object.is_object()) {
        *error = "\"provenDevices\" is no object";
        return std::nullopt;
    }
    DemoOpenIds::ProvenDevices proven;
    for (const auto& [account, devices] : object.items()) {
        if (!demoAccountWellFormed(account)) {
            *error = "\"provenDevices\" names \"" + account + "\", no account number";
            return std::nullopt;
        }
        // The limits are the sign-in guard's own, so a file cannot bring in more devices for an
        // account than the guard allows.
        if (!devices.is_array() || devices.size() > LoginFakeSignInGuard::kProvenPerAccount) {
            *error = "the proven devices of " + account + " are no list of at most " +
                     std::to_string(LoginFakeSignInGuard::kProvenPerAccount);
            return std::nullopt;
        }
        // The key has passed the check above, so the conversion cannot throw. An empty list still
        // leaves the account an entry.
        auto& kept = proven[std::stoull(account)];
        for (const auto& device : devices) {
            const auto bytes = device.is_string() ? hexDecode(device.get<std::string>()) : std::nullopt;
            if (!bytes || bytes->empty() || bytes->size() > LoginFakeSignInGuard::kProvenDeviceBytes) {
                *error = "a proven device of " + account + " is not 1 to 64 bytes as hex";
                return std::nullopt;
            }
            kept.push_back(*bytes);
        }
    }
    return proven;
}

}  // namespace

// The error pointer must not be null, as each refusal writes through it. One bad entry refuses the
// whole text.
std::optional<DemoOpenIds::Kept> DemoOpenIds::parse(std::string_view text, std::string* error) {
    std::string problem;
    const auto root = JsonReader::parse(text, &problem);
    if (!root) {
        *error = "not JSON (" + problem + ")";
        return std::nullopt;
    }
    if (!root->is_object() || !root->contains("openIds") || !(*root)["openIds"].is_object()) {
        *error = "no \"openIds\" object";
        return std::nullopt;
    }
    std::map<std::string, std::string> openIds;
    std::set<std::string> seen;
    for (const auto& [account, openId] : (*root)["openIds"].items()) {
        if (!demoAccountWellFormed(account)) {
            *error = "\"" + account + "\" is no account number";
            return std::nullopt;
        }
        if (!openId.is_string() || !demoOpenIdWellFormed(openId.get<std::string>())) {
            *error = "the open id of " + account + " is not 32 hexadecimal digits";
            return std::nullopt;
        }
        // Seats are looked up by open id, so two accounts with the same one would end up sharing a
        // single seat.
        if (!seen.insert(openId.get<std::string>()).second) {
            *error = "the open id of " + account + " is another account's too";
            return std::nullopt;
        }
        openIds[account] = openId.get<std::string>();
    }
    Kept kept{std::move(openIds), {}, {}};
    // Written since the login server's proven devices are kept; older files have none.
    if (root->contains("provenDevices")) {
        auto proven = demoProvenDevices((*root)["provenDevices"], error);
        if (!proven) return std::nullopt;
        kept.provenDevices = std::move(*proven);
    }
    // Written since accounts' sign-ins are kept; older files have none.
    if (!root->contains("signedIn")) return kept;
    const Value& signedIn = (*root)["signedIn"];
    if (!signedIn.is_array()) {
        *error = "\"signedIn\" is no list";
        return std::nullopt;
    }
    for (const auto& account : signedIn) {
        // Sign-ins are stored by account but held in memory by open id, so an account without an
        // open id could not be carried over.
        if (!account.is_string() || kept.openIds.count(account.get<std::string>()) == 0) {
            *error = "\"signedIn\" names " + account.dump() + ", an account without an open id";
            return std::nullopt;
        }
        kept.signedIn.insert(account.get<std::string>());
    }
    return kept;
}

bool DemoOpenIds::keepIn(const std::filesystem::path& file,
                         const std::function<std::string(const std::string&)>& seatOfAccount, std::string* error) {
    Kept kept;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            *error = "cannot read " + file.string();
            return false;
        }
        std::string problem;
        auto parsed = parse(text.str(), &problem);
        // This returns before any member changes and before the write below, so a file that does
        // not parse is left as it is.
        if (!parsed) {
            *error = file.string() + " is no list of open ids: " + problem;
            return false;
        }
        kept = std::move(*parsed);
    }
    std::lock_guard lock(mutex_);
    // Entries from the file win over ids issued earlier for the same account. Seats are not in the
    // file and are asked for anew; seatOfAccount runs with mutex_ held, so it must not call back
    // into this object.
    for (const auto& [account, openId] : kept.openIds) {
        openIdOfAccount_[account] = openId;
        seatOfOpenId_[openId] = seatOfAccount(account);
        if (kept.signedIn.count(account)) signedIn_.insert(openId);
    }
    // Unlike the ids and sign-ins, which are merged, the proven devices are replaced whole.
    provenDevices_ = std::move(kept.provenDevices);
    // Set before the write: should that fail, later changes still try the same file.
    file_ = file;
    // Written at once, so the file is the owner's alone from the start.
    return writeLocked(error);
}

// The caller holds mutex_. The document is rebuilt from the maps on each call.
bool DemoOpenIds::writeLocked(std::string* error) const {
    Value openIds = Value::object();
    Value signedIn = Value::array();
    for (const auto& [account, openId] : openIdOfAccount_) {
        openIds[account] = openId;
        // Turned back from open id to account, as parse() expects. A signed-in open id that
        // belongs to no account here is not saved.
        if (signedIn_.count(openId)) signedIn.push_back(account);
    }
    Value proven = Value::object();
    for (const auto& [account, devices] : provenDevices_) {
        Value list = Value::array();
        // Device bytes need not be valid text, so they are stored as hex, which parse() decodes.
        for (const Bytes& device : devices) list.push_back(hexEncode(asStringView(device)));
        proven[std::to_string(account)] = std::move(list);
    }
    Ref<NSError> failure;
    const Value document{{"openIds", openIds}, {"signedIn", signedIn}, {"provenDevices", proven}};
    if (!storage::replaceFile(file_.string(), toBytes(document.dump() + "\n"), true, &failure, 0600)) {
        *error = "cannot write " + file_.string();
        return false;
    }
    return true;
}

std::string DemoOpenIds::issue(const std::string& account, const std::string& seat) {
    std::lock_guard lock(mutex_);
    // A known account keeps its open id, and the seat passed in is then ignored.
    if (auto found = openIdOfAccount_.find(account); found != openIdOfAccount_.end()) return found->second;
    // 16 random bytes make the 32 digits that parse() asks for on the next load.
    const std::string openId = Crypto::randomHex(16);
    openIdOfAccount_[account] = openId;
    seatOfOpenId_[openId] = seat;
    writeOrWarnLocked();
    return openId;
}

void DemoOpenIds::writeOrWarnLocked() const {
    std::string error;
    if (!file_.empty() && !writeLocked(&error)) {
        // What changed still serves this run; only a restart would forget it.
        std::cerr << "ov-demo-server: " << error << std::endl;
    }
}

bool DemoOpenIds::firstSignIn(const std::string& openId) {
    std::lock_guard lock(mutex_);
    // Only the call that adds the open id returns true and writes; repeats leave the file alone.
    if (!signedIn_.insert(openId).second) return false;
    writeOrWarnLocked();
    return true;
}

std::optional<std::string> DemoOpenIds::seatOf(const std::string& openId) const {
    std::lock_guard lock(mutex_);
    const auto found = seatOfOpenId_.find(openId);
    if (found == seatOfOpenId_.end()) return std::nullopt;
    return found->second;
}

DemoOpenIds::ProvenDevices DemoOpenIds::provenDevices() const {
    std::lock_guard lock(mutex_);
    return provenDevices_;
}

void DemoOpenIds::keepProvenDevices(std::uint64_t account, const std::vector<Bytes>& devices) {
    std::lock_guard lock(mutex_);
    // This replaces the account's list, so pass all its devices. A list beyond the guard's limits
    // would make parse() refuse the file at the next start.
    provenDevices_[account] = devices;
    writeOrWarnLocked();
}

// The open id becomes its own seat, and its next firstSignIn() counts as the first again. Nothing
// is written here, and no account is tied to it.
void DemoOpenIds::admit(const std::string& openId) {
    std::lock_guard lock(mutex_);
    seatOfOpenId_[openId] = openId;
    signedIn_.erase(openId);
}

}  // namespace demo
