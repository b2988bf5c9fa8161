#pragma once
// One item of the team detail's operation menu: title, icon, kind and the
// action it runs.
#include <cstdint>
#include <functional>
#include <string>

#include "core/NSObject.h"

class OVCropsOperationModel : public NSObject {
public:
    enum Type : std::int64_t {
        kShare = 0,
        kDisband = 1,
        kInvite = 2,
        kApplyList = 3,
        kLeave = 4,
        kBeginRecruit = 5,
        kCancelRecruit = 6,
    };

    std::string cellName;
    std::string cellIcon;
    std::int64_t type = 0;
    std::function<void()> cellAction;

    // Title and icon by type (none for a type outside 0 to 6); the type and
    // action are always kept.
    static Ref<OVCropsOperationModel> getModelWithType(std::int64_t type, std::function<void()> action);
};
