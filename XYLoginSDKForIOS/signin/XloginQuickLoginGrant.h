#pragma once
// The granting side of quick login through the IM app, on the core: a
// request URL from another app starts a sign-in process that trades this
// account's remembered password signature for a TGTGT of the asking app's
// app id; its success hands the asking app's data to the result receiver.
// A cancel takes a process only to answer the asking app. Runs on the run
// queue.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class NSURL;
class UserLoginProcess;
class XloginSdk;

// Told the tag and the request's parameters once a process is taken, before
// anything is sent, so that every callback of the process finds its context.
using XloginQuickLoginClaim = std::function<void(std::uint32_t tag, const std::map<std::string, std::string>& params)>;

class XloginQuickLoginGrant {
public:
    explicit XloginQuickLoginGrant(XloginSdk& core) : core_(core) {}

    // 0 sent; 5 no usable remembered password signature; 6 busy; 16 bad
    // arguments or no account number; else the mapped send result.
    std::int32_t quickLoginStart(const NSURL& url, const std::string& account, const std::string& sourceApplication,
                                 const XloginQuickLoginClaim& claimed, std::int64_t* tag);
    // 0 with a process whose context answers the asking app; 16 on bad arguments.
    std::int32_t quickLoginCancelled(const NSURL& url, const XloginQuickLoginClaim& claimed, std::int64_t* tag);
    std::int32_t __quickLoginStart(UserLoginProcess& process, const std::string& uinText, std::uint32_t byAppid,
                                   std::uint32_t bySubAppid, std::uint32_t forAppid, std::uint32_t forSubAppid,
                                   std::uint32_t from);
    // The server's answer to the exchange (login state 9).
    void quickLoginSucceeded(UserLoginProcess& process);

private:
    XloginSdk& core_;
};
