#pragma once
// What a host implements to hand the analytics its advertising identifier.
#include <string>

class QSAIDFAProtocol {
public:
    virtual ~QSAIDFAProtocol() = default;
    virtual std::string getIDFA() = 0;
};
