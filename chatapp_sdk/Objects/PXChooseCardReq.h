/*
 * Holds the parameters of a card choice; the texts start absent, while shopID, canMultiSelect and
 * timeStamp start at 0, so unset and zero look the same.
 */
#pragma once
// Lets the user choose cards in the chat app.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class PXChooseCardReq : public BaseReq {
public:
    std::optional<std::string> appID{};
    std::uint32_t shopID = 0;
    std::uint32_t canMultiSelect = 0;
    std::optional<std::string> cardType{};
    std::optional<std::string> cardTpID{};
    std::optional<std::string> signType{};
    std::optional<std::string> cardSign{};
    std::uint32_t timeStamp = 0;
    std::optional<std::string> nonceStr{};
};
