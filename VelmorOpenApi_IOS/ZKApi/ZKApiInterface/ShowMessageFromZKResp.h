/*
 * Builds the app's answer to a show request, for ZKApiInterface::sendResp to send.
 */
#pragma once
// The answer to a request to show content.
#include "ZKApi/ZKApiInterface/ZKBaseResp.h"

class ShowMessageFromZKResp : public ZKBaseResp {
public:
    static Ref<ShowMessageFromZKResp> respWithResult(std::optional<std::string> result,
                                                     std::optional<std::string> errorDescription) {
        // The type stays at its default 0, which sendResp routes to sendShowMessageFromZKResp.
        auto response = New<ShowMessageFromZKResp>();
        response->result = std::move(result);
        response->errorDescription = std::move(errorDescription);
        return response;
    }
};
