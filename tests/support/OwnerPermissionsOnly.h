#pragma once
// While one is alive, the calling thread meets file permissions as their
// owner does: the superuser's overrides of read, write and search permissions
// are off, and come back when it ends. Tests run as root read a file at mode
// 000 unless these are off; an ordinary user has none to turn off.
class OwnerPermissionsOnly {
public:
    OwnerPermissionsOnly();
    ~OwnerPermissionsOnly();
    OwnerPermissionsOnly(const OwnerPermissionsOnly&) = delete;
    OwnerPermissionsOnly& operator=(const OwnerPermissionsOnly&) = delete;

    // True when permissions now hold for this thread (the overrides are off,
    // or it never had them), so that a test can rely on a file at 000 being
    // unreadable.
    bool holds() const { return holds_; }

private:
    bool holds_ = false;
    bool lowered_ = false;
    unsigned savedEffective_ = 0;
};
