#pragma once
// The posting gap the thread editor and the poll editor share: one entry
// "%ld-sendpost-gap-time" per user in the user defaults holding the time of
// the user's last successful send; a new send is allowed only when more than
// 60 seconds have passed since.
#include <cstdint>
#include <string>

class OVPostSendGap {
public:
    static constexpr double kGapSeconds = 60;

    static std::string keyForUid(std::int64_t uid);
    // True without a signed-in user's entry, or when the gap is over.
    static bool canSendNow();
    // Stores now for the signed-in user and synchronises the defaults.
    static void recordSend();
};
