/*
 * Runs HostAndPort::parse over a table of texts and checks the host, port and port text it gives,
 * or that it refuses the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "network/HostAndPort.h"

namespace {
struct HostAndPortCase {
    const char* text;
    std::optional<std::pair<std::string, std::uint16_t>> expected;  // none: refused
};
}  // namespace

// Only a missing port takes the default: "host:" with nothing after the colon is refused. Written
// ports are plain digits from 1 to 65535. IPv6 addresses need brackets, which are not part of the
// resulting host.
TEST(HostAndPortTest, ReadsEveryFormAndRefusesWhatNamesNoServer) {
    // Differs from every port written in the table, so a default cannot be mistaken for a parsed
    // port.
    constexpr std::uint16_t kDefault = 123;
    const HostAndPortCase cases[] = {
        {"host:80", std::pair<std::string, std::uint16_t>{"host", 80}},
        {"host", std::pair<std::string, std::uint16_t>{"host", kDefault}},
        {"10.0.0.1:65535", std::pair<std::string, std::uint16_t>{"10.0.0.1", 65535}},
        {"[::1]:443", std::pair<std::string, std::uint16_t>{"::1", 443}},
        {"[::1]", std::pair<std::string, std::uint16_t>{"::1", kDefault}},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:99999", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:8a", std::nullopt},
        {"host:-1", std::nullopt},
        {"host:+80", std::nullopt},
        {"host: 80", std::nullopt},
        {"", std::nullopt},
        {":80", std::nullopt},
        {"::1", std::nullopt},  // a bare IPv6 address: its colons are no port
        {"a:b:80", std::nullopt},
        {"[::1]:", std::nullopt},
        {"[::1]443", std::nullopt},
        {"[::1", std::nullopt},
        {"[]:80", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = HostAndPort::parse(c.text, kDefault);
        ASSERT_EQ(address.has_value(), c.expected.has_value());
        // The assertion above made both sides agree, so past this line c.expected holds a value
        // too.
        if (!address) continue;
        EXPECT_EQ(address->host(), c.expected->first);
        EXPECT_EQ(address->port(), c.expected->second);
        EXPECT_EQ(address->portText(), std::to_string(c.expected->second));
    }
}
