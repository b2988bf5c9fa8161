#pragma once
// A board keeping one archived object.
#include <set>
#include <string>

#include "ZKApi/Store/ZKPasteboard.h"

class ZKObjectPasteboard : public ZKPasteboard {
public:
    using ZKPasteboard::ZKPasteboard;

    // Null writes an empty item.
    void setObject(const Ref<NSObject>& object);
    void setObjectByGeneralPastboard(const Ref<NSObject>& object);
    // The item unarchived, admitting only the given classes; null when empty
    // or unreadable.
    Ref<NSObject> object(const std::set<std::string>& classes) const;
    Ref<NSObject> objectFromGeneralPastboard(const std::set<std::string>& classes) const;
};
