/*
 * Builds error values whose details are held on the heap, and hands them to callers through an
 * optional out parameter.
 */
#include "storage/NSError.h"

#include "core/Value.h"

NSError::NSError(std::string domain, long code, std::string message)
    : NSError(std::move(domain), code, std::move(message), Value::object()) {}

// A null userInfo becomes an empty dictionary, so userInfo() can dereference its pointer without a
// test and readers never meet a null value.
NSError::NSError(std::string domain, long code, std::string message, const Value& userInfo)
    : domain_(std::move(domain)),
      code_(code),
      message_(std::move(message)),
      userInfo_(std::make_unique<Value>(userInfo.is_null() ? Value::object() : userInfo)) {}

NSError::~NSError() = default;

Ref<NSError> NSError::make(std::string domain, long code, std::string message) {
    return New<NSError>(std::move(domain), code, std::move(message));
}

Ref<NSError> NSError::make(std::string domain, long code, std::string message, const Value& userInfo) {
    return New<NSError>(std::move(domain), code, std::move(message), userInfo);
}

const Value& NSError::userInfo() const { return *userInfo_; }

void NSError::report(Ref<NSError>* out, Ref<NSError> error) {
    if (out) *out = std::move(error);
}
