#pragma once
// The parameters of `getListPhotoWithParams`, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"

class KWListPhotoDic : public KWAPIRequest {
public:
    static Ref<KWListPhotoDic> dictionary() { return New<KWListPhotoDic>(); }

    KW_TEXT_PARAM(Albumid, "albumid")
};
