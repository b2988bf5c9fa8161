#pragma once
// What the login server lets a client try before it stops answering for an
// account, all counted on the server's clock in windows of kWindow seconds:
//
// - Wrong passwords: kWrongPerDevice per (account, device) pair, the device
//   being the GUID the request carries (TLV 0x145); and kWrongPerAccount per
//   account from devices that never signed in to it. A device that proved
//   the account before (its last kProvenPerAccount such devices are kept)
//   is held only to its own pair's count, so a stranger's guesses, from
//   however many made-up devices, cannot keep the owner out on his own
//   phone; a stranger gets at most kWrongPerAccount guesses an hour
//   whatever devices he names.
// - SMS codes: kSmsSendsPerAccount codes sent to an account's phone, and
//   kWrongSmsCodesPerAccount wrong codes typed for it, whoever asks.
//
// Not thread-safe: the server calls it under its lock.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "LoginFakeAttempts.h"
#include "core/Bytes.h"

class LoginFakeSignInGuard {
public:
    static constexpr double kWindow = 3600;
    static constexpr int kWrongPerDevice = 5;
    static constexpr int kWrongPerAccount = 20;
    static constexpr std::size_t kProvenPerAccount = 16;
    // A device name longer than this (TLV 0x145 may carry any length) is
    // never taken as proven, so none is kept that cannot be read back.
    static constexpr std::size_t kProvenDeviceBytes = 64;
    static constexpr int kSmsSendsPerAccount = 5;
    static constexpr int kWrongSmsCodesPerAccount = 10;

    LoginFakeSignInGuard();

    // Whether a sign-in of the account from that device is checked at all.
    bool passwordMayBeTried(std::uint64_t uin, const Bytes& device, double now);
    void wrongPassword(std::uint64_t uin, const Bytes& device, double now);
    // The device proved the account: it is the owner's from now on. True
    // when it was not among the account's proven devices yet.
    bool rightPassword(std::uint64_t uin, const Bytes& device);
    // The account's proven devices, oldest first; and the same taken back
    // from where they were kept (the last kProvenPerAccount, none empty).
    std::vector<Bytes> provenDevices(std::uint64_t uin) const;
    void admitProvenDevices(std::uint64_t uin, const std::vector<Bytes>& devices);

    // Counts a code sent to the account's phone; false (nothing sent) past the bound.
    bool sendSmsCode(std::uint64_t uin, double now);
    // Whether a typed code of the account is checked at all.
    bool smsCodeMayBeTried(std::uint64_t uin, double now);
    void wrongSmsCode(std::uint64_t uin, double now);

    // Keys kept by all the counts (each bounded).
    std::size_t keptCount() const;

private:
    bool proven(std::uint64_t uin, const Bytes& device) const;

    LoginFakeAttempts wrongByDevice_;
    LoginFakeAttempts wrongByAccount_;
    LoginFakeAttempts smsSends_;
    LoginFakeAttempts wrongSmsCodes_;
    std::map<std::uint64_t, std::deque<Bytes>> provenDevices_;
};
