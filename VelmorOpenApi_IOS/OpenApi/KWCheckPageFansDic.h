#pragma once
// The parameters of `checkPageFansWithParams`, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"

class KWCheckPageFansDic : public KWAPIRequest {
public:
    static Ref<KWCheckPageFansDic> dictionary() { return New<KWCheckPageFansDic>(); }

    KW_TEXT_PARAM(Page_id, "page_id")
};
