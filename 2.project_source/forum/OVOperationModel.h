#pragma once
// One tile of the operation sheet: a title, an icon name and the action the
// host gives it. The factory fills title and icon from the operation type and
// whether the operation is in force on the item already.
#include <functional>
#include <string>

#include "core/NSObject.h"

class OVOperationModel : public NSObject {
public:
    enum Type : int {
        kTop = 0,
        kBest = 1,
        kShare = 2,
        kDelete = 3,
        kOrder = 4,
        kCollect = 5,
        kReport = 6,
        kClose = 7,
        kUp = 8,
        kDown = 9,
        kSubscribe = 10,
    };

    std::string cellName;
    std::string cellIcon;
    std::function<void()> cellAction;

    // A type outside the table gives a tile with the action only.
    static Ref<OVOperationModel> getModelWithType(int type, bool isOperated, std::function<void()> action);
};
