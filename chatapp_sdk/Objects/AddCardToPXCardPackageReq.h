#pragma once
// Adds cards to the chat app's card package.
#include <cstdint>
#include <vector>

#include "Objects/BaseReq.h"
#include "Objects/PXCardItem.h"

class AddCardToPXCardPackageReq : public BaseReq {
public:
    std::vector<Ref<PXCardItem>> cardAry{};
};
