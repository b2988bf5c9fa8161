#pragma once
// An app's setting as the chat app keeps it (keyed archive).
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "storage/NSCoding.h"

class AppSettingItem : public NSObject, public NSCoding {
public:
    std::optional<std::string> appID{};
    std::optional<std::string> openID{};
    std::uint32_t flag = 0;
    bool appAddedByUser = false;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
