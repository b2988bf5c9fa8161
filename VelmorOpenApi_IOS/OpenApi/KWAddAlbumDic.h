#pragma once
// The parameters of `addAlbumWithParams`, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"

class KWAddAlbumDic : public KWAPIRequest {
public:
    static Ref<KWAddAlbumDic> dictionary() { return New<KWAddAlbumDic>(); }

    KW_TEXT_PARAM(Albumname, "albumname")
    KW_TEXT_PARAM(Albumdesc, "albumdesc")
    KW_TEXT_PARAM(Priv, "priv")
    KW_TEXT_PARAM(Question, "question")
    KW_TEXT_PARAM(Answer, "answer")
};
