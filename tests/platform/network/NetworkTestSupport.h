#pragma once
// Helpers shared by the network tests: outcome recorders for the HTTP
// callbacks and a fresh client per test.
#include <memory>

#include "core/Value.h"
#include "core/ValueObject.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"

namespace nettest {

// What one request ended with.
struct Outcome {
    bool done = false;
    int calls = 0;
    Ref<HTTPRequestOperation> operation;
    Ref<NSObject> object;
    Ref<NSError> error;

    bool failed() const { return done && error; }
    // The parsed JSON of a successful reply (null when none).
    Value json() const {
        auto box = as<ValueObject>(object);
        return box ? box->value : Value();
    }
    long code() const { return error ? error->code() : 0; }
    std::string domain() const { return error ? error->domain() : ""; }
};

struct Callbacks {
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
    HTTPRequestOperation::Success success() const {
        return [o = outcome](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>& object) {
            o->done = true;
            ++o->calls;
            o->operation = op;
            o->object = object;
        };
    }
    HTTPRequestOperation::Failure failure() const {
        return [o = outcome](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& error) {
            o->done = true;
            ++o->calls;
            o->operation = op;
            o->error = error;
        };
    }
    // Pumps the main run loop until the request ended.
    Outcome& wait(double seconds = 10) const {
        testenv::waitFor([o = outcome] { return o->done; }, seconds);
        return *outcome;
    }
};

}  // namespace nettest
