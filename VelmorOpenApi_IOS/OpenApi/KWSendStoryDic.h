#pragma once
// The parameters of the story page, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"

class KWSendStoryDic : public KWAPIRequest {
public:
    // Starts with "act" = "进入应用".
    static Ref<KWSendStoryDic> dictionary() {
        auto record = New<KWSendStoryDic>();
        record->setParamAct(std::string("进入应用"));
        return record;
    }

    KW_TEXT_PARAM(Title, "title")
    KW_TEXT_PARAM(Summary, "summary")
    KW_TEXT_PARAM(Description, "description")
    KW_TEXT_PARAM(Pics, "pics")
    KW_TEXT_PARAM(Act, "act")
    KW_TEXT_PARAM(ShareUrl, "shareurl")
};
