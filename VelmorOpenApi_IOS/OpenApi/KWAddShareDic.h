#pragma once
// The parameters of `addShareWithParams`, each written under the open API's own key.
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequest.h"

class KWAddShareDic : public KWAPIRequest {
public:
    static Ref<KWAddShareDic> dictionary() { return New<KWAddShareDic>(); }

    KW_TEXT_PARAM(Title, "title")
    KW_TEXT_PARAM(Url, "url")
    KW_TEXT_PARAM(Comment, "comment")
    KW_TEXT_PARAM(Summary, "summary")
    KW_TEXT_PARAM(Images, "images")
    KW_TEXT_PARAM(Type, "type")
    KW_TEXT_PARAM(Playurl, "playurl")
    KW_TEXT_PARAM(Site, "site")
    KW_TEXT_PARAM(Fromurl, "fromurl")

public:
    // Kept on the record only; it never travels.
    const std::optional<std::string>& paramNswb() const { return paramNswb_; }
    void setParamNswb(std::optional<std::string> value) { paramNswb_ = std::move(value); }

private:
    std::optional<std::string> paramNswb_;
};
