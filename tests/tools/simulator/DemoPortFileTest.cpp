// The IM platform's ticket the demo backend leaves beside its port file for
// the simulator's IM app: none is no ticket, a broken one a named fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "simulator/DemoPortFile.h"
#include "support/TestEnvironment.h"

namespace {

TEST(DemoPortFileTest, TheImAccountTicketIsReadWholeOrNamedAsBroken) {
    const std::filesystem::path ports = testenv::sandboxRoot() / "ports.json";
    // The folder is named after the whole port file name with a suffix added, so ports.json leads
    // to ports.json.platforms/im-account-ticket.
    const std::filesystem::path ticketFile = ports.string() + ".platforms/im-account-ticket";
    std::string error;
    // A ticket that was never written reads as an engaged, empty string, which keeps it apart from
    // the nullopt of a broken one. This has to run before the loop below writes the file.
    EXPECT_EQ(simulator::DemoPortFile::imAccountTicket(ports, &error), std::optional<std::string>("")) << "none written";

    std::filesystem::create_directories(ticketFile.parent_path());
    const std::string ticket = "@0123456789ABCDEF0123456789abcdef";
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> read;
    };
    const std::vector<Case> cases = {
        {"as written", ticket, ticket},
        {"with a line break", ticket + "\n", ticket},
        {"empty", "", std::nullopt},
        {"the at sign alone", "@", std::nullopt},
        {"without the at sign", ticket.substr(1), std::nullopt},
        {"two lines", ticket + "\n" + ticket, std::nullopt},
        {"a space after it", ticket + " ", std::nullopt},
        {"a cookie's separator inside", "@01;skey=x", std::nullopt},
        {"too long", "@" + std::string(200, 'A'), std::nullopt},
    };
    for (const auto& c : cases) {
        {
            // The inner scope closes the stream, so the text is on disk before it is read back.
            // Truncating keeps the tail of a longer earlier case out of a shorter one.
            std::ofstream out(ticketFile, std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        // Cleared so that the path check below cannot pass on the message of an earlier case.
        error.clear();
        EXPECT_EQ(simulator::DemoPortFile::imAccountTicket(ports, &error), c.read) << c.what;
        if (!c.read) {
            EXPECT_NE(error.find(ticketFile.string()), std::string::npos) << c.what << ": " << error;
        }
    }
}

}  // namespace
