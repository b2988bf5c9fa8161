#pragma once
// The community user id of the signed-in user, as the reminder and praise
// services need it. The community session provides it; until one is set,
// nobody is signed in.
#include <cstdint>
#include <functional>
#include <optional>

class OVDbSignedInUser {
public:
    using Provider = std::function<std::optional<std::int64_t>()>;

    // None when nobody is signed in.
    static std::optional<std::int64_t> uid();
    static void setProvider(Provider provider);
};
