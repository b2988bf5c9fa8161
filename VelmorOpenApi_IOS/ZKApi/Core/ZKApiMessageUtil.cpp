/*
 * Passes both directions of the conversion straight to ZKApiMessageAndUrlConverter, adding no
 * checks, so callers need not name the converter.
 */
#include "ZKApi/Core/ZKApiMessageUtil.h"

#include "ZKApi/Converter/ZKApiMessageAndUrlConverter.h"

std::optional<NSURL> ZKApiMessageUtil::URLWithMessage(const Ref<ZKApiMessage>& message) {
    return ZKApiMessageAndUrlConverter::urlWithMessage(message);
}

Ref<ZKApiMessage> ZKApiMessageUtil::messageWithURL(const std::optional<NSURL>& url) {
    return ZKApiMessageAndUrlConverter::messageWithUrl(url);
}
