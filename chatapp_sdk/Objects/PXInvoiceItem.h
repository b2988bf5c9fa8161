/*
 * An entry in the card list of an invoice reply, whose parser fills cardId, encryptCode and appID
 * and leaves cardState at 0.
 */
#pragma once
// An invoice of the choose-invoice command.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class PXInvoiceItem : public NSObject {
public:
    std::optional<std::string> cardId{};
    std::optional<std::string> extMsg{};
    std::uint32_t cardState = 0;
    std::optional<std::string> encryptCode{};
    std::optional<std::string> appID{};
};
