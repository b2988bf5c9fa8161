/*
 * Decides when one session ends and the next begins, and counts the reports admitted in it. check
 * applies the rules, and drawLocked does the renewal: it draws a number, zeroes the report count
 * and works out the next local midnight. A session number of 0 means that there is none yet. The
 * mutex is not recursive, so the public methods take it and drawLocked relies on its caller
 * holding it.
 */
#include "analytics/PXOQSASession.h"

#include <ctime>

#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSALog.h"
#include "core/RunLoop.h"
#include "foundation/Crypto.h"
#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"

PXOQSASession& PXOQSASession::shared() {
    static PXOQSASession session;
    return session;
}

PXOQSASession::Check PXOQSASession::check(bool renewing) {
    const auto now = static_cast<std::uint32_t>(static_cast<std::uint64_t>(RunLoop::main().now()));
    std::lock_guard<std::mutex> lock(mutex_);
    Check result;
    bool fresh = false;
    // Unsigned on purpose: a clock set back gives a huge gap, so a new session.
    if (renewing && now - lastActivity_ >= PXOQSAConfig::getInstance().sessionTimeoutSecs()) fresh = true;
    if (static_cast<std::int64_t>(now) >= dayBoundary_) fresh = true;
    // Stamped by non-renewing checks as well, so these also put off the time-out.
    lastActivity_ = now;
    if (sessionNumber_ == 0) {
        PXOQSALog::debug("session == 0");
        fresh = true;
    }
    if (fresh) {
        sessionNumber_ = drawLocked(now);
        result.started = true;
    }
    result.sid = sessionNumber_;
    return result;
}

std::uint32_t PXOQSASession::current() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessionNumber_;
}

// Hands the number back without making it the current session.
std::uint32_t PXOQSASession::drawNumber(std::uint32_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    return drawLocked(now);
}

std::uint32_t PXOQSASession::drawLocked(std::uint32_t now) {
    std::uint32_t number = 0;
    while (number == 0) {
        // The mask below keeps 31 bits, and a zero is drawn again because it would read as no
        // session.
        const Bytes random = Crypto::randomBytes(4);
        number = (static_cast<std::uint32_t>(random[0]) << 24 | static_cast<std::uint32_t>(random[1]) << 16 |
                  static_cast<std::uint32_t>(random[2]) << 8 | random[3]) &
                 0x7fffffffu;
    }
    reportCount_ = 0;
    const int offset = NSTimeZone::defaultTimeZone().secondsFromGMTForDate(NSDate(now));
    // Shifting by the zone's offset lets gmtime_r yield local wall-clock fields.
    const std::time_t local = static_cast<std::time_t>(now) + offset;
    std::tm parts{};
    gmtime_r(&local, &parts);
    // At 22:30:00 local time 81000 seconds of the day are gone, so the boundary is now + 5400.
    dayBoundary_ = static_cast<std::int64_t>(now) + 86400 - (parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec);
    return number;
}

void PXOQSASession::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The number stays, but the next renewing check sees a gap as long as the whole clock value
    // and starts a new session.
    lastActivity_ = 0;
}

bool PXOQSASession::admitReport(std::int32_t cap) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A cap of 5 admits counts 0 to 4 and refuses the sixth event; zero or less means no limit.
    if (cap > 0 && reportCount_ >= static_cast<std::uint32_t>(cap)) return false;
    ++reportCount_;
    return true;
}

bool PXOQSASession::takeAdditionTurn(bool forced) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!forced && additionSent_) return false;
    additionSent_ = true;
    return true;
}

void PXOQSASession::resetForTesting() {
    std::lock_guard<std::mutex> lock(mutex_);
    sessionNumber_ = lastActivity_ = reportCount_ = 0;
    dayBoundary_ = 0;
    additionSent_ = false;
}
