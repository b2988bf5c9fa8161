#pragma once
// The process-wide session state of the analytics engine: the session
// number, the last session check, the next local midnight, the events
// dispatched in this session and whether the account addition was tried.
// Guarded by one lock, so that checks from several threads see one session.
#include <cstdint>
#include <mutex>

class PXOQSASession {
public:
    struct Check {
        std::uint32_t sid = 0;
        bool started = false;  // a new session began in this check
    };

    static PXOQSASession& shared();

    // Step of every tracking call: renewing checks start a new session after
    // the time-out; any check after local midnight, or without a session.
    Check check(bool renewing);
    std::uint32_t current() const;
    // A fresh non-zero session number from a cryptographic source; resets
    // the report count and the day boundary.
    std::uint32_t drawNumber(std::uint32_t now);
    void stop();
    // Counts one dispatched event unless the cap (> 0) is reached.
    bool admitReport(std::int32_t cap);
    // True once per process (or always when forced).
    bool takeAdditionTurn(bool forced);

    void resetForTesting();

private:
    PXOQSASession() = default;
    std::uint32_t drawLocked(std::uint32_t now);

    mutable std::mutex mutex_;
    std::uint32_t sessionNumber_ = 0;
    std::uint32_t lastActivity_ = 0;
    std::int64_t dayBoundary_ = 0;
    std::uint32_t reportCount_ = 0;
    bool additionSent_ = false;
};
