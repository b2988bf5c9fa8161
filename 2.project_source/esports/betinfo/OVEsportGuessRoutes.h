#pragma once
// Where the rankings and records lead: a player's home page, pushed on the
// page's navigation controller.
#include <cstdint>

#include "core/NSObject.h"

class UINavigationController;

class OVEsportGuessRoutes {
public:
    // Nothing without a navigation controller.
    static void pushUserHome(const Ref<UINavigationController>& navigation, std::int64_t uid);
};
