#pragma once
// The parameters of `addTopicWithParams`, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"

class KWAddTopicDic : public KWAPIRequest {
public:
    static Ref<KWAddTopicDic> dictionary() { return New<KWAddTopicDic>(); }

    KW_TEXT_PARAM(Richtype, "richtype")
    KW_TEXT_PARAM(Richval, "richval")
    KW_TEXT_PARAM(Con, "con")
    KW_TEXT_PARAM(Lbs_nm, "lbs_nm")
    KW_TEXT_PARAM(Lbs_x, "lbs_x")
    KW_TEXT_PARAM(Lbs_y, "lbs_y")
    KW_TEXT_PARAM(ThirdSource, "third_source")
};
