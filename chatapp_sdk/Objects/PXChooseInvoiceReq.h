#pragma once
// Lets the user choose invoices in the chat app.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class PXChooseInvoiceReq : public BaseReq {
public:
    std::optional<std::string> appID{};
    std::uint32_t shopID = 0;
    std::optional<std::string> signType{};
    std::optional<std::string> cardSign{};
    std::uint32_t timeStamp = 0;
    std::optional<std::string> nonceStr{};
};
