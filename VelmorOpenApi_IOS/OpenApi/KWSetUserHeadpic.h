#pragma once
// The parameters of the avatar upload, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"
#include "uikit/UIImage.h"

class KWSetUserHeadpic : public KWAPIRequest {
public:
    static Ref<KWSetUserHeadpic> dictionary() { return New<KWSetUserHeadpic>(); }

    KW_IMAGE_PARAM(Image, "pic")
    KW_TEXT_PARAM(FileName, "filename")
};
