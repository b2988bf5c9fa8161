#pragma once
// The HTTP client of the app's server clients: every verb also takes the
// model class the reply is to become (empty: the parsed JSON). GET accepts
// the wide content types, JSGET only "application/x-javascript" (and never
// maps), every other verb the JSON defaults. Each returns the queued
// operation, or null when no request could be built (the failure block then
// runs later on the completion queue with no operation).
#include "network/http/HTTPRequestOperationManager.h"
#include "network/mapping/ModelClass.h"

class OVHTTPRequestOperationManager : public HTTPRequestOperationManager {
public:
    using HTTPRequestOperationManager::HTTPRequestOperationManager;
    using HTTPRequestOperationManager::DELETE;
    using HTTPRequestOperationManager::GET;
    using HTTPRequestOperationManager::HEAD;
    using HTTPRequestOperationManager::PATCH;
    using HTTPRequestOperationManager::POST;
    using HTTPRequestOperationManager::PUT;

    Ref<HTTPRequestOperation> GET(const std::string& URLString, const Value& parameters, ModelClass cls,
                                  Success success, Failure failure) const;
    Ref<HTTPRequestOperation> JSGET(const std::string& URLString, const Value& parameters, ModelClass cls,
                                    Success success, Failure failure) const;
    Ref<HTTPRequestOperation> HEAD(const std::string& URLString, const Value& parameters, ModelClass cls,
                                   HeadSuccess success, Failure failure) const;
    Ref<HTTPRequestOperation> POST(const std::string& URLString, const Value& parameters, ModelClass cls,
                                   Success success, Failure failure) const;
    Ref<HTTPRequestOperation> POST(const std::string& URLString, const Value& parameters, ModelClass cls,
                                   const MultipartBodyBlock& body, Success success, Failure failure) const;
    Ref<HTTPRequestOperation> PUT(const std::string& URLString, const Value& parameters, ModelClass cls,
                                  Success success, Failure failure) const;
    Ref<HTTPRequestOperation> PATCH(const std::string& URLString, const Value& parameters, ModelClass cls,
                                    Success success, Failure failure) const;
    Ref<HTTPRequestOperation> DELETE(const std::string& URLString, const Value& parameters, ModelClass cls,
                                     Success success, Failure failure) const;
};
