// The two status/message helpers against canned replies: both argument
// orders, texts as statuses, and every failure path.
#include <gtest/gtest.h>

#include <tuple>

#include "core/Value.h"
#include "esports/api/OVMatchApiClient.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"

namespace {

// One canned reply and what both helpers must make of it. The outer optional tells a failure from
// a decision; the inner one is empty when the decision comes without a message.
struct HelperRow {
    int status;
    const char* body;
    // none: failure(); else (ok, message)
    std::optional<std::pair<bool, std::optional<std::string>>> expected;
};

// Status 0 counts as ok whether number or text, while 1 and -8005 are decisions that are not ok. A
// missing msg still succeeds with no message, and msg 7 arrives as the text "7". A null anywhere
// on the status path, a list as root, HTTP 500 despite status 0 in its body, and unreadable JSON
// all end in failure.
const HelperRow kHelperRows[] = {
    {200, R"({"data": {"X": {"status": 0, "msg": "好"}}})", std::pair{true, std::optional<std::string>("好")}},
    {200, R"({"data": {"X": {"status": "0"}}})", std::pair{true, std::optional<std::string>()}},
    {200, R"({"data": {"X": {"status": 1, "msg": "余额不足"}}})", std::pair{false, std::optional<std::string>("余额不足")}},
    {200, R"({"data": {"X": {"status": -8005, "msg": 7}}})", std::pair{false, std::optional<std::string>("7")}},
    {200, R"({"data": {"X": null}})", std::nullopt},
    {200, R"({"data": {"X": {"status": null}}})", std::nullopt},
    {200, R"({"data": null})", std::nullopt},
    {200, R"([0])", std::nullopt},
    {500, R"({"data": {"X": {"status": 0}}})", std::nullopt},
    {200, R"(not json)", std::nullopt},
};

// Both overloads get the same canned reply. The first is given only the status path yet must hand
// over the same message as the second, which is also told where msg is.
TEST(EsportsHelpersTest, BothHelpersDecideAlikeAndHandTheirValuesInTheirOwnOrder) {
    testsupport::HttpTestServer server;
    server.waitUntilServing();
    for (const auto& row : kHelperRows) {
        SCOPED_TRACE(row.body);
        server.reply("POST", "/api/graphql", {row.status, "application/json", row.body});
        const Value params{{"query", "mutation {X { status msg }}"}};
        // Declared inside the loop so each row starts empty; a result left from the row before
        // could hide a block that never ran.
        std::optional<std::pair<bool, std::optional<std::string>>> first;
        std::optional<std::pair<bool, std::optional<std::string>>> second;
        int failures = 0;
        OVMatchApiClient::normalModifyRequstWithParams(
            params, server.url("/api/graphql"), "data.X.status",
            [&](bool ok, const std::optional<std::string>& message) { first = std::pair{ok, message}; },
            [&] { ++failures; });
        // This overload passes the message before ok, so its block swaps them back and both
        // results compare with the same expected pair.
        OVMatchApiClient::normalModifyRequstWithParams(
            params, server.url("/api/graphql"), "data.X.status", "data.X.msg",
            [&](const std::optional<std::string>& message, bool ok) { second = std::pair{ok, message}; },
            [&] { ++failures; });
        testenv::settle();
        EXPECT_EQ(first, row.expected);
        EXPECT_EQ(second, row.expected);
        // Each helper reports a failure once, so a row without an expected pair counts 2, and both
        // results above stay empty.
        EXPECT_EQ(failures, row.expected ? 0 : 2);
    }
    // The body is exactly {"query": document}.
    const auto last = server.lastRequest();
    ASSERT_TRUE(last);
    // Compared as text, so an extra key or added whitespace fails too.
    EXPECT_EQ(last->body, R"({"query":"mutation {X { status msg }}"})");
}

// The failure must come through the block, and later rather than during the call; then the three
// checks behind that decision are tried directly on documents and endpoints.
TEST(EsportsHelpersTest, ATokenNeverGoesOverPlainHttpToAnotherHost) {
    int failures = 0;
    Ref<NSError> error;
    OVEsportGraphQL::postToEndpoint(
        "http://192.0.2.1:8080/api/graphql", R"({blacklist(token:"abc", blockedUid:1) { uid }})", ModelClass(),
        nullptr, [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>& e) {
            ++failures;
            error = e;
        });
    // Still 0 right after the call: the failure is delivered while settle() runs, so callers never
    // hear it before postToEndpoint returns.
    EXPECT_EQ(failures, 0);
    testenv::settle();
    ASSERT_EQ(failures, 1);
    EXPECT_EQ(error->code(), -1022);
    // A token counts only as an argument name, with or without a space before the colon. The same
    // word inside a quoted text or as a selected field carries nothing.
    const std::pair<const char*, bool> documents[] = {
        {R"({blacklist(token:"abc") { uid }})", true},
        {R"(mutation { x(token : "abc") { status } })", true},
        {R"({user(name:"token: x") { uid }})", false},
        {R"({user { token }})", false},
        {R"({places(X:1,Y:2) { name }})", false},
    };
    for (const auto& [document, carries] : documents) {
        EXPECT_EQ(OVEsportGraphQL::documentCarriesToken(document), carries) << document;
    }
    // A document written without a token gets the new one in its token
    // arguments only; other empty texts stay as they are.
    const std::tuple<const char*, bool, const char*> awaiting[] = {
        {R"({blacklist(token:"", key:"") { uid }})", true, R"({blacklist(token:"t\"1", key:"") { uid }})"},
        {R"(mutation { x(words:"", token : "" ) { status } })", true,
         R"(mutation { x(words:"", token : "t\"1" ) { status } })"},
        {R"({user(name:"token:""") { uid }})", false, R"({user(name:"token:""") { uid }})"},
        {R"({blacklist(token:"abc") { uid }})", false, R"({blacklist(token:"abc") { uid }})"},
    };
    // The new token t"1 contains a quote, so it must land escaped as t\"1 to keep the document
    // well formed. A document that awaits no token comes back unchanged.
    for (const auto& [document, awaits, filled] : awaiting) {
        EXPECT_EQ(OVEsportGraphQL::documentAwaitsToken(document), awaits) << document;
        EXPECT_EQ(OVEsportGraphQL::documentWithToken(document, "t\"1"), filled) << document;
    }
    // Over plain http only the loopback hosts pass; a local network address does not, nor does a
    // host name that merely begins with 127.0.0.1.
    const std::pair<const char*, bool> endpoints[] = {
        {"https://esports.example/api/graphql", true},   {"http://127.0.0.1:3000/api/graphql", true},
        {"http://localhost:3000/api/graphql", true},     {"http://[::1]:3000/api/graphql", true},
        {"http://192.168.1.9:8080/api/graphql", false},  {"http://127.0.0.1.example/api", false},
    };
    for (const auto& [url, may] : endpoints) EXPECT_EQ(OVEsportGraphQL::endpointMayCarryToken(url), may) << url;
}

}  // namespace
