#pragma once
// One notice category of the message centre: its icon, its name, the screen
// it opens (by class name) and its unread count.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVMessageTypeModel : public NSObject {
public:
    OVMessageTypeModel() = default;
    OVMessageTypeModel(std::string icon, std::string name, std::string screenClass)
        : messageTypeIcon(std::move(icon)), messageTypeName(std::move(name)), className(std::move(screenClass)) {}

    // A picture of the framework bundle.
    std::string messageTypeIcon;
    std::string messageTypeName;
    std::string className;
    std::int64_t noReadCount = 0;
};
