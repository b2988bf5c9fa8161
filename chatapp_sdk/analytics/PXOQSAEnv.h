#pragma once
// The device's environment as events report it. Built once by PXOQSAHelper;
// afterwards only the two custom-event id lists change (remote settings), and
// those are read and replaced whole under a lock.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class PXOQSAEnv {
public:
    std::string platform;
    std::string os_version;
    std::string language;
    std::string resolution;
    std::string deviceid;
    std::string mccmnc;
    std::string timezone;
    std::string app_version;
    std::string sdk_version;
    std::string devicename;
    std::string modulename;
    std::optional<std::string> ifv;
    bool jailbroken = false;

    std::vector<std::string> instantEventList() const;
    void setInstantEventList(std::vector<std::string> list);
    std::vector<std::string> ignoreEventList() const;
    void setIgnoreEventList(std::vector<std::string> list);
    bool isInstantEvent(const std::string& eventId) const;
    bool isIgnoredEvent(const std::string& eventId) const;

private:
    mutable std::mutex listMutex_;
    std::vector<std::string> instantEventList_;
    std::vector<std::string> ignoreEventList_;
};
