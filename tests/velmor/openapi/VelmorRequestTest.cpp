// The open library's HTTP request against a loopback server: the query and
// the two POST bodies, the ticket cookie, the reply decoding table, and a
// cancel that silences a held reply.
#include <gtest/gtest.h>

#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorRequest.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIImage.h"

namespace {

// Records each delegate call as a word, in order, with the latest value and error beside it, so a
// test can compare whole sequences of callbacks. The fixture's send() builds a request on that
// recorder and connects it; tests register the server's reply first, send, let the loop settle,
// and then read the recorder or the last request the server saw. The query and decoding tables
// need no traffic and call static functions of VelmorRequest directly.
struct RequestEvents : NSObject, VelmorRequestDelegate {
    std::vector<std::string> events;
    Value result;
    Ref<NSError> error;
    void requestLoading(VelmorRequest&) override { events.emplace_back("loading"); }
    void requestDidFailWithError(VelmorRequest&, const Ref<NSError>& e) override {
        events.emplace_back("fail");
        error = e;
    }
    void requestDidLoad(VelmorRequest&, const Value& r, const Bytes&) override {
        events.emplace_back("load");
        result = r;
    }
    void requestDidLoadRawResponse(VelmorRequest&, const Bytes&) override { events.emplace_back("raw"); }
};

// Copies the bytes unchanged and adds no terminator, so an empty text gives empty Bytes and a body
// that is not UTF-8 reaches the decoder as it is.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

class VelmorRequestTest : public ::testing::Test {
protected:
    // Tests connect at once, so the server must be accepting before the body runs.
    void SetUp() override { server.waitUntilServing(); }
    // The request gets only a weak reference to the recorder, which the fixture's own Ref keeps
    // alive. Several callers drop the returned request at once and still expect its reply, so a
    // running request must not depend on its caller to stay alive.
    Ref<VelmorRequest> send(const VelmorParams& params, const std::string& method, const std::string& path = "/api") {
        auto request = VelmorRequest::getRequestWithParams(params, method, Weak<VelmorRequestDelegate>(events), server.url(path));
        request->connect();
        return request;
    }
    testsupport::HttpTestServer server;
    Ref<RequestEvents> events = New<RequestEvents>();
};

TEST_F(VelmorRequestTest, QueriesEscapeValuesAndLeaveUploadsOut) {
    struct Case {
        std::string url;
        VelmorParams params;
        std::string expected;
    };
    // A URL that already has a query is continued with "&" instead of a second "?", and empty
    // params still leave the "?" behind. Bytes values are skipped, so of pic and t only t remains,
    // as the three UTF-8 bytes E4 B8 AD. The last row has every reserved character escaped inside
    // a value.
    const Case cases[] = {
        {"https://h/p", {{"q", std::string("a b&c")}}, "https://h/p?q=a%20b%26c"},
        {"https://h/p?x=1", {{"k", std::string("v")}}, "https://h/p?x=1&k=v"},
        {"https://h/p", {}, "https://h/p?"},
        {"https://h/p", {{"pic", bytesOf("123")}, {"t", std::string("中")}}, "https://h/p?t=%E4%B8%AD"},
        {"https://h/p", {{"s", std::string("!*'();:@&=+$,/?%#[]")}},
         "https://h/p?s=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
    };
    for (const auto& c : cases) EXPECT_EQ(VelmorRequest::serializeURL(c.url, c.params), c.expected) << c.url;
}

TEST_F(VelmorRequestTest, TheTicketPairAlsoTravelsAsACookie) {
    server.reply("GET", "/api", {200, "application/json", R"({"ret":0})"});
    send({{"skey", std::string("@k1")}, {"uin", std::string("20250001")}}, "GET");
    ASSERT_TRUE(testenv::settle());
    auto sent = server.lastRequest();
    ASSERT_TRUE(sent);
    // The pair is written twice, first as _uin and _oskey and then under the plain names; the
    // exact string also fixes the order and the closing semicolon.
    EXPECT_EQ(sent->header("Cookie"), "_uin=20250001;_oskey=@k1;uin=20250001;skey=@k1;");
    EXPECT_EQ(sent->header("User-Agent"), "VelmorConnect");
    // The cookie comes in addition to the query, which still carries the ticket.
    EXPECT_EQ(sent->queryValue("skey"), "@k1");

    // An empty skey drops the whole cookie, even though uin has a value: half a pair is not sent.
    send({{"skey", std::string("")}, {"uin", std::string("20250001")}}, "GET");
    ASSERT_TRUE(testenv::settle());
    EXPECT_FALSE(server.lastRequest()->hasHeader("Cookie"));
}

TEST_F(VelmorRequestTest, PostsAFormOrAMultipartBodyWithTypedParts) {
    server.reply("POST", "/api", {200, "application/json", R"({"ret":0})"});
    send({{"title", std::string("a&b")}, {"summary", std::string("x y")}}, "POST");
    ASSERT_TRUE(testenv::settle());
    // Fields come out in key order, summary before title although the call names title first, and
    // a space is written %20, not "+".
    EXPECT_EQ(server.lastRequest()->body, "summary=x%20y&title=a%26b");

    // Real PNG bytes are needed here: both uploads are plain Bytes, and only their content tells
    // image/png from application/octet-stream.
    const Bytes png = UIImagePNGRepresentation(UIImage::imageWithPixels(1, 1, {1, 2, 3, 255}));
    auto mixed = send({{"picture", png}, {"blob", bytesOf("not a picture")}, {"title", std::string("t")}}, "POST");
    // The order of parts is read from the raw body. By key alone blob would come before title, so
    // this shows that text parts are moved ahead of uploads.
    const Bytes body = mixed->generatePostBody();
    const std::string text(body.begin(), body.end());
    EXPECT_LT(text.find("name=\"title\""), text.find("name=\"blob\"")) << "text parts come first";
    ASSERT_TRUE(testenv::settle());
    auto multipart = server.lastRequest();
    ASSERT_EQ(multipart->parts.size(), 3u);
    const auto* picture = multipart->part("picture");
    ASSERT_TRUE(picture);
    // With no filename parameter, the upload's file name falls back to its field key.
    EXPECT_EQ(picture->fileName, "picture");
    EXPECT_EQ(picture->contentType, "image/png") << "a part says what it holds";
    EXPECT_EQ(multipart->part("blob")->contentType, "application/octet-stream");
    EXPECT_NE(multipart->header("Content-Type").find(VelmorRequest::kBoundary), std::string::npos);

    // The filename parameter names the upload and is not sent itself, so two params give one part.
    send({{"pic", UIImage::imageWithPixels(1, 1, {9, 9, 9, 255})}, {"filename", std::string("face.jpg")}}, "POST");
    ASSERT_TRUE(testenv::settle());
    auto named = server.lastRequest();
    ASSERT_EQ(named->parts.size(), 1u) << "the file name is no field";
    EXPECT_EQ(named->parts[0].fileName, "face.jpg");
    EXPECT_EQ(named->parts[0].contentType, "image/jpeg");
}

TEST_F(VelmorRequestTest, RepliesDecodeByTheTable) {
    struct Case {
        std::string body;
        const char* result;  // the decoded value's JSON, or "null"
        long error;          // 0: none
    };
    // An error_code may be a number or a text that is wholly a number in range; any other text
    // falls back to 10000. A lone error_msg or error_reason sets 10000 but keeps the decoded
    // value, while error and error_code give null. Replies that cannot be parsed give null with no
    // error, so a caller must not read a missing error as a usable result.
    const Case cases[] = {
        {"true", R"({"result":"true"})", 0},
        {"false", "null", 10000},
        {R"([1,2])", "[1,2]", 0},
        {R"({"ret":0,"msg":""})", R"({"ret":0,"msg":""})", 0},
        {R"({"error_code":100030,"msg":"x"})", "null", 100030},
        {R"({"error_code":"100031"})", "null", 100031},
        {R"({"error_code":"-7"})", "null", -7},
        // a text that is no whole number keeps the general code
        {R"({"error_code":"100031abc"})", "null", 10000},
        {R"({"error_code":""})", "null", 10000},
        {R"({"error_code":" 12"})", "null", 10000},
        {R"({"error_code":"1e3"})", "null", 10000},
        {R"({"error_code":"-99999999999999999999"})", "null", 10000},
        {R"({"error_code":"99999999999999999999"})", "null", 10000},
        {R"({"error":1})", "null", 10000},
        {R"({"error_msg":"no"})", R"({"error_msg":"no"})", 10000},
        {R"({"error_reason":"no"})", R"({"error_reason":"no"})", 10000},
        {"<html>busy</html>", "null", 0},
        {"", "null", 0},
        {"callback( {\"a\":1} );", "null", 0},
        {"\xcd\xf2", "null", 0},
        // refused by the checked parse: a number beyond a double, nesting too deep
        {R"({"ret":1e999})", "null", 0},
        {std::string(JsonReader::kMaxDepth + 1, '[') + std::string(JsonReader::kMaxDepth + 1, ']'), "null", 0},
    };
    for (const auto& c : cases) {
        // A fresh error for each row, so one left by an earlier row cannot satisfy a later one.
        Ref<NSError> error;
        const Value result = VelmorRequest::parseJsonResponse(bytesOf(c.body), &error);
        EXPECT_EQ(result.dump(), c.result) << c.body;
        EXPECT_EQ(error ? error->code() : 0, c.error) << c.body;
        if (error) {
            EXPECT_EQ(error->domain(), "velmorErrDomain");
        }
    }
}

TEST(VelmorOAuthJsonTest, RepliesTheCheckedParseRefusesAreNull) {
    // One level past the limit, the smallest nesting the reader must refuse.
    const std::string deep = std::string(JsonReader::kMaxDepth + 1, '[') + std::string(JsonReader::kMaxDepth + 1, ']');
    // The list needs a single element type, so deep goes in as a C string beside the literals. "7"
    // is valid JSON, yet a bare number still gives null.
    for (const std::string text : {R"({"ret":1e999})", "[-1e400]", deep.c_str(), "{broken", "7"}) {
        EXPECT_TRUE(VelmorOAuth::JSONValue(text).is_null()) << text.substr(0, 40);
    }
    EXPECT_EQ(VelmorOAuth::JSONValue(std::string(R"({"openid":"o"})")), (Value{{"openid", "o"}}));
}

TEST_F(VelmorRequestTest, AnErrorReplyFailsAndAGoodOneLoads) {
    // The delegate sees the raw bytes even for a 500, and the error carries the body's 100014, not
    // the HTTP status.
    server.reply("GET", "/bad", {500, "application/json", R"({"error_code":100014})"});
    // A bare true sent as text/plain still loads and is wrapped as {"result":"true"}, as in the
    // decoding table.
    server.reply("GET", "/good", {200, "text/plain", "true"});
    auto bad = send({}, "GET", "/bad");
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(events->events, (std::vector<std::string>{"loading", "raw", "fail"}));
    EXPECT_EQ(events->error->code(), 100014);
    // Both requests report to the same recorder, so the first one's events must go before the
    // second is sent.
    events->events.clear();
    auto good = send({}, "GET", "/good");
    EXPECT_TRUE(good->loading());
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(events->events, (std::vector<std::string>{"loading", "raw", "load"}));
    EXPECT_EQ(events->result["result"], "true");
    EXPECT_FALSE(good->loading());
}

TEST_F(VelmorRequestTest, ACancelledRequestIsSilentAndNoLongerLoading) {
    // The true after the body makes the server hold this reply until release().
    server.reply("GET", "/held", {200, "application/json", R"({"ret":0})", true, {}});
    auto request = send({}, "GET", "/held");
    // Waits until the server holds the request, so that the cancel meets one that is really under
    // way.
    ASSERT_TRUE(testenv::waitFor([&] { return server.heldCount() == 1; }));
    request->cancel();
    EXPECT_FALSE(request->loading());
    // Released only after the cancel, so a late reply has its chance to arrive; without this, the
    // silence checked below would prove nothing.
    server.release();
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(events->events, std::vector<std::string>{"loading"});
    request->cancel();  // nothing running: nothing happens
}

}  // namespace
