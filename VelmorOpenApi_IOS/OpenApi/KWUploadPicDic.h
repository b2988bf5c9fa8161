/*
 * Describes one picture upload as a request record. The text fields and the single image field are
 * declared through the parameter macros, and `dictionary()` hands out a fresh record without
 * setting any of them itself.
 */
#pragma once
// The parameters of `uploadPicWithParams`, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"
#include "uikit/UIImage.h"

class KWUploadPicDic : public KWAPIRequest {
public:
    static Ref<KWUploadPicDic> dictionary() { return New<KWUploadPicDic>(); }

    KW_TEXT_PARAM(Photodesc, "photodesc")
    KW_TEXT_PARAM(Title, "title")
    KW_TEXT_PARAM(Albumid, "albumid")
    KW_TEXT_PARAM(Mobile, "mobile")
    KW_TEXT_PARAM(X, "x")
    KW_TEXT_PARAM(Y, "y")
    KW_IMAGE_PARAM(Picture, "picture")
    KW_TEXT_PARAM(Needfeed, "needfeed")
    KW_TEXT_PARAM(Successnum, "successnum")
    KW_TEXT_PARAM(Picnum, "picnum")
};
