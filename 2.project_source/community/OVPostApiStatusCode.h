#pragma once
// The two fixed tables of the community protocol: status code -> text, and
// micro-blog method code -> name of its reply class ("" or no row: the reply
// stays raw JSON). Built once, on first use, and kept for the process.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ValueFwd.h"

class OVPostApiStatusCode {
public:
    static OVPostApiStatusCode& sharedInstance();

    static std::optional<std::string> getDesWithCode(std::int64_t code);
    static std::optional<std::string> getClassNameWithMethod(const std::string& method);

    // The same dictionary on every call.
    const Value& getStatusCodeMap() const;
    const Value& getMethodClassMap() const;

private:
    OVPostApiStatusCode() = default;
};
