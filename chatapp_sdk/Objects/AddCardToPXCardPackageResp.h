#pragma once
// The card-package answer with each card's code and success flag.
#include <cstdint>
#include <vector>

#include "Objects/BaseResp.h"
#include "Objects/PXCardItem.h"

class AddCardToPXCardPackageResp : public BaseResp {
public:
    std::vector<Ref<PXCardItem>> cardAry{};
};
