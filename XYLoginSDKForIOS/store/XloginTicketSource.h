#pragma once
// What the side flows and the log upload need of the sign-in core: the account number of a
// name, and a stored ticket of an account. The default source reads the
// library's stored names and tickets.
#include <cstdint>
#include <optional>
#include <string>

#include "MemSig.h"
#include "core/NSObject.h"

class XloginTicketSource {
public:
    virtual ~XloginTicketSource() = default;
    // True when the account text is a name rather than a number.
    virtual bool isNameAccount(const std::string& account) const;
    // The number (decimal text) stored for a name; none when unknown.
    virtual std::optional<std::string> uinForName(const std::string& name) const;
    // The account number of a number or a known name; none otherwise.
    std::optional<std::uint32_t> uinForAccount(const std::string& account) const;
    // The ticket `name` of the account (decimal text) for the app id.
    virtual Ref<MemSig> sigByAppid(const std::string& uin, std::uint32_t appid, const std::string& name) const;

    static XloginTicketSource& stored();
};
