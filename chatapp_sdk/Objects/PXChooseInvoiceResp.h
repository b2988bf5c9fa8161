#pragma once
// The invoices the user chose.
#include <cstdint>
#include <vector>

#include "Objects/BaseResp.h"
#include "Objects/PXInvoiceItem.h"

class PXChooseInvoiceResp : public BaseResp {
public:
    std::vector<Ref<PXInvoiceItem>> cardAry{};
};
