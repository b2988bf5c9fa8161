#pragma once
// The cards the user chose.
#include <cstdint>
#include <vector>

#include "Objects/BaseResp.h"
#include "Objects/PXCardItem.h"

class PXChooseCardResp : public BaseResp {
public:
    std::vector<Ref<PXCardItem>> cardAry{};
};
