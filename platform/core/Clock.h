#pragma once
// The time source of the run loop: the real clock, or a virtual clock that
// tests move by hand. Times are seconds since 1970-01-01 UTC with fraction.
#include <atomic>

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual bool isVirtual() const = 0;
};

class RealClock final : public Clock {
public:
    double now() const override;
    bool isVirtual() const override { return false; }
};

class VirtualClock final : public Clock {
public:
    // 2026-01-01 00:00:00 UTC: a fixed, recognisable start for tests.
    static constexpr double kDefaultStart = 1767225600.0;

    explicit VirtualClock(double start = kDefaultStart) : now_(start) {}
    double now() const override { return now_.load(); }
    bool isVirtual() const override { return true; }
    // Only the run loop moves virtual time, so that due work runs in order.
    void set(double time) { now_.store(time); }

private:
    std::atomic<double> now_;
};
