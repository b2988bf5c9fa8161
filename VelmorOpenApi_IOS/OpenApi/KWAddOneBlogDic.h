#pragma once
// The parameters of `addOneBlogWithParams`, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"

class KWAddOneBlogDic : public KWAPIRequest {
public:
    static Ref<KWAddOneBlogDic> dictionary() { return New<KWAddOneBlogDic>(); }

    KW_TEXT_PARAM(Title, "title")
    KW_TEXT_PARAM(Content, "content")
};
