/*
 * Holds one app's details as plain public members, with methods to archive and print them. Nothing
 * checks a value when it is set. A new member has to be added to both encodeWithCoder and
 * initWithCoder to survive archiving, under a key that no other member uses.
 */
#pragma once
// A registered app as the chat app describes it (keyed archive); `rankWeight`
// is not archived.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "storage/NSCoding.h"

class AppRegisterInfo : public NSObject, public NSCoding {
public:
    bool appAddedByUser = false;
    // For the optional texts, nullopt means not given; an empty string is a value of its own and
    // survives archiving as such.
    std::optional<std::string> appID{};
    std::optional<std::string> appIdentifier{};
    std::optional<std::string> appName{};
    std::optional<std::string> appName4ZhTw{};
    std::optional<std::string> appName4EnUs{};
    std::optional<std::string> appDescription{};
    std::optional<std::string> appDescription4EnUs{};
    std::optional<std::string> appDescription4ZhTw{};
    std::optional<std::string> appInstallUrl{};
    bool needUpdateInfo = false;
    bool needUpdateIcon = false;
    bool needUpdateWatermark = false;
    // The one 64-bit number here; the other counters and times are 32-bit and fit the signed
    // archive integer directly.
    std::uint64_t appInfoVer = 0;
    std::optional<std::string> appIconUrl{};
    std::optional<std::string> appWatermarkUrl{};
    std::uint32_t lastUpdateInfoTime = 0;
    std::uint32_t lastUpdateWatermarkTime = 0;
    std::uint32_t lastUpdateIconTime = 0;
    std::optional<std::string> appTypeList{};
    std::optional<std::string> appDevInfo{};
    std::uint32_t appInfoFlag = 0;
    std::uint32_t appUpdateVersion = 0;
    bool appCanShowNew = false;
    bool isNewApp = false;
    std::optional<std::string> appDownloadUrl{};
    std::optional<std::string> appDownloadUrlMD5{};
    std::uint32_t nextUpdateInfoTime = 0;
    std::uint32_t rankWeight = 0;

    std::string description() const;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
