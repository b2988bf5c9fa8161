#pragma once
// The base of every server client: one call per request (URL text,
// parameters, the model class of the reply, success and failure blocks), sent
// through the shared client. Blocks run on the main queue; an empty block is
// skipped. The operation is not handed out.
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/mapping/ModelClass.h"

class HTTPRequestOperation;
class NSError;

class OVBaseApiClient : public NSObject {
public:
    using Success = std::function<void(const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& reply)>;
    using Failure = std::function<void(const Ref<HTTPRequestOperation>& operation, const Ref<NSError>& error)>;

    static void post(const std::string& URLString, const Value& parameters, ModelClass cls, Success success,
                     Failure failure);
    static void get(const std::string& URLString, const Value& parameters, ModelClass cls, Success success,
                    Failure failure);
    static void delete_(const std::string& URLString, const Value& parameters, ModelClass cls, Success success,
                        Failure failure);
};
