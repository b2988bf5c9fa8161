#pragma once
// How the personal-centre pages read the community server's raw JSON
// answers: "code" 0 is success; on failure they show the answer's "msg" when
// it is a non-empty text, else a fixed text of their own.
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"

class OVPersonalReply {
public:
    // The decoded JSON of a raw answer; null for anything else.
    static Value rawOf(const Ref<NSObject>& reply);
    // The answer has a "code" and it is 0.
    static bool succeeded(const Value& reply);
    // The answer's "msg" when it is a non-empty text, else the fallback.
    static std::string messageOr(const Value& reply, const std::string& fallback);
    // The shown "no connection" text; true when there is a connection.
    static bool checkConnection();
};
