#pragma once
// The base of every analytics event: the keys all events share, and the JSON
// text the store keeps and the uploader sends. Subclasses add their own keys
// in encode().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ValueFwd.h"

class PXOQSAEvent {
public:
    static constexpr std::int32_t kTypeBase = 0;
    static constexpr std::int32_t kTypePageView = 1;
    static constexpr std::int32_t kTypeSessionEnv = 2;
    static constexpr std::int32_t kTypeError = 3;
    static constexpr std::int32_t kTypeActive = 4;
    static constexpr std::int32_t kTypeCustom = 1000;
    static constexpr std::int32_t kTypeAddition = 1001;
    static constexpr std::int32_t kTypeMonitorStat = 1002;
    static constexpr std::int32_t kTypeGameUser = 1003;

    // Stamps ts and timeStr from the run loop's clock.
    PXOQSAEvent();
    virtual ~PXOQSAEvent() = default;

    virtual std::int32_t getType() const { return kTypeBase; }
    virtual void encode(Value& object) const;

    std::uint32_t sid = 0;
    std::uint32_t ts = 0;
    std::int32_t eventIndex = 0;
    std::string timeStr;
    std::optional<std::string> appkey;
    bool isRealTime = false;

    // from + (random mod (to - from + 1)), in unsigned arithmetic.
    static std::int32_t getRandomNumber(std::int32_t from, std::int32_t to);
    // A fresh event index, never -1.
    std::int32_t generateIDX() const;
    // The event's JSON object; a new "idx" each call (kept in eventIndex).
    Value toJsonObject();
    // The same as compact UTF-8 text; empty when it cannot be written.
    std::string toJsonString();

    // Microseconds of the current time as decimal text, without its first
    // `drop` digits when it has more than `drop` + ... (see .cpp).
    static std::string microsecondDigits(double now, std::size_t keepFrom, std::size_t minDigits);

protected:
    // The device object of session and error events ("ev", "errkv").
    static Value environmentObject();
    // The user record's type (0 without one).
    static std::int32_t currentUserType();
    static void addBundleIdentifier(Value& object);
};
