#pragma once
// The error value of the platform: a domain, a code, a readable message and an
// optional dictionary of details. APIs hand errors back through a
// `Ref<NSError>* error` out parameter (may be null) or a failure callback;
// they never throw them.
#include <memory>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSError : public NSObject {
public:
    NSError(std::string domain, long code, std::string message);
    NSError(std::string domain, long code, std::string message, const Value& userInfo);
    ~NSError() override;

    static Ref<NSError> make(std::string domain, long code, std::string message);
    static Ref<NSError> make(std::string domain, long code, std::string message, const Value& userInfo);

    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    const std::string& localizedDescription() const { return message_; }
    // Details of the failure; an empty dictionary when none were given.
    const Value& userInfo() const;

    // Stores `error` in `*out` when the caller asked for it (out not null).
    static void report(Ref<NSError>* out, Ref<NSError> error);

private:
    std::string domain_;
    long code_ = 0;
    std::string message_;
    std::unique_ptr<Value> userInfo_;
};
