#pragma once
// The news-search client: the query parameters and the one request of the
// service, a GET of "/search.jsp" on the shared client's news-search host.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ValueFwd.h"
#include "network/OVBaseApiClient.h"

class OVInformationRsp;

class OVInfoApiClient : public OVBaseApiClient {
public:
    static constexpr const char* kSearchPath = "/search.jsp";

    using Success = std::function<void(const Ref<HTTPRequestOperation>& operation, const Ref<OVInformationRsp>& reply)>;
    using Failure = OVBaseApiClient::Failure;

    // {"channel", "kdid", "dataType", "pn": pageNo, "pc": pageSize}.
    static Value infomationsParamWithChannel(const std::string& channel, const std::string& kdid,
                                             const std::string& dataType, std::int64_t pageSize,
                                             std::int64_t pageNo);
    // {"channel", "type", "dataType"}; no page sends it.
    static Value infomationsParamWithChannel(const std::string& channel, std::int64_t type,
                                             const std::string& dataType);
    // Sends the query; the reply comes mapped to OVInformationRsp. Blocks run
    // on the main thread; a missing block is skipped.
    static void getInfomationsWithParam(const Value& param, Success success, Failure failure);
};
