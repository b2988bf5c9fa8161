/*
 * Exercises the HTTP client end to end against servers on the loopback interface, and its
 * serializers, multipart builder and header parsing directly. In the end-to-end tests a reply is
 * registered on the server first, a request is issued through the client, and waiting on a
 * Callbacks object yields the outcome with its operation, error and parsed object. What the server
 * recorded then shows what was really sent, so both directions of a transfer are checked. Cookie
 * storage is shared by the whole process, which is why the fixture empties it before a test runs.
 * Parameterized suites repeat one test body over HTTP verbs and over good and bad JSON bodies.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "foundation/Crypto.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/http/JSONRequestSerializer.h"
#include "network/http/JSONResponseSerializer.h"
#include "network/http/NSHTTPCookie.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/http/NSHTTPURLResponse.h"
#include "network/http/NSURLError.h"
#include "storage/NSFileManager.h"
#include "storage/StorageErrors.h"
#include "NetworkTestSupport.h"
#include "support/servers/ClosedLoopbackPort.h"

using nettest::Callbacks;
using testsupport::CannedReply;
using testsupport::HttpTestServer;

namespace {

// Gives a test its own server and a client whose base URL points at it. The server is declared
// first, so on teardown the client reference is released before the server is destroyed.
class HTTPClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
        client = New<HTTPRequestOperationManager>(server.baseURL());
        // Parameters sent in a body are therefore JSON unless a test installs another request
        // serializer.
        client->setRequestSerializer(JSONRequestSerializer::serializer());
    }

    HttpTestServer server;
    Ref<HTTPRequestOperationManager> client;
};

// One verb and where its parameters must turn up: true expects them in the URL query with an empty
// body, false expects a JSON body with an empty query.
struct VerbCase {
    const char* method;
    bool parametersInQuery;
};

class HTTPVerbTest : public HTTPClientTest, public ::testing::WithParamInterface<VerbCase> {};

// Exactly one of the method comparisons matches per case and fills op. The checks then cover the
// callback's operation, the request as recorded by the server, and the mapped reply object.
TEST_P(HTTPVerbTest, SendsParametersWhereTheVerbCarriesThemAndMapsTheReply) {
    const VerbCase verb = GetParam();
    server.reply(verb.method, "/api/item", {200, "application/json", R"({"ok":true,"n":[1,2]})"});
    // The name holds a space and an ampersand on purpose: unescaped, the ampersand would split the
    // query into an extra parameter. The expected form is x%20y%26z.
    const Value params{{"id", 7}, {"name", "x y&z"}};
    Callbacks cb;
    Ref<HTTPRequestOperation> op;
    const std::string method = verb.method;
    if (method == "GET") op = client->GET("/api/item", params, cb.success(), cb.failure());
    if (method == "POST") op = client->POST("/api/item", params, cb.success(), cb.failure());
    if (method == "PUT") op = client->PUT("/api/item", params, cb.success(), cb.failure());
    if (method == "PATCH") op = client->PATCH("/api/item", params, cb.success(), cb.failure());
    if (method == "DELETE") op = client->DELETE("/api/item", params, cb.success(), cb.failure());
    if (method == "HEAD") {
        // The success block for HEAD takes the operation alone, without a response object, so the
        // shared success callback does not fit. This lambda fills in the same outcome by hand and
        // holds its own copy of the outcome pointer.
        op = client->HEAD("/api/item", params, [o = cb.outcome](const Ref<HTTPRequestOperation>& operation) {
            o->done = true;
            o->operation = operation;
        }, cb.failure());
    }
    // A verb that matches no branch leaves op null, so a new case without a matching call stops
    // here instead of waiting for a callback that cannot come.
    ASSERT_TRUE(op);
    auto& outcome = cb.wait();
    ASSERT_FALSE(outcome.error) << outcome.error->localizedDescription();
    EXPECT_EQ(outcome.operation, op);
    EXPECT_EQ(outcome.operation->response()->statusCode(), 200);

    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, verb.method);
    EXPECT_EQ(request->path, "/api/item");
    if (verb.parametersInQuery) {
        EXPECT_EQ(request->query, "id=7&name=x%20y%26z");
        EXPECT_EQ(request->body, "");
    } else {
        EXPECT_EQ(request->query, "");
        EXPECT_EQ(request->header("Content-Type"), "application/json");
        // The body is compared as a parsed value rather than as text, so key order and spacing in
        // the JSON do not matter.
        EXPECT_EQ(Value::parse(request->body), params);
    }
    // A reply to HEAD carries no body even though the server was given one for this route, so
    // there is nothing to parse.
    if (method == "HEAD") {
        EXPECT_FALSE(outcome.object);
    } else {
        EXPECT_EQ(outcome.json(), Value::parse(R"({"ok":true,"n":[1,2]})"));
    }
}

// The last argument names the cases after their verb, so a failure reads as Verbs/…/PATCH instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Verbs, HTTPVerbTest,
                         ::testing::Values(VerbCase{"GET", true}, VerbCase{"HEAD", true}, VerbCase{"DELETE", true},
                                           VerbCase{"POST", false}, VerbCase{"PUT", false}, VerbCase{"PATCH", false}),
                         [](const auto& info) { return std::string(info.param.method); });

// Nested keys become bracketed names: a.b = [1,2] turns into a[b][]=1 and a[b][]=2, with the
// brackets escaped as %5B and %5D. Names are sorted at both levels, so a[b] precedes a[k] although
// the input has k first. True is written as 1, null as a bare name without an equals sign, and
// slash and question mark stay unescaped while plus, equals and ampersand do not.
TEST(HTTPRequestSerializerTest, QueryStringFlattensSortsAndEscapes) {
    const Value params = Value::parse(R"({"z":"last","a":{"k":"v","b":[1,2]},"flag":true,"none":null,
                                         "text":"中 +/?=&","n":2.5})");
    EXPECT_EQ(HTTPRequestSerializer::queryString(params),
              "a%5Bb%5D%5B%5D=1&a%5Bb%5D%5B%5D=2&a%5Bk%5D=v&flag=1&n=2.5&none&"
              "text=%E4%B8%AD%20%2B/?%3D%26&z=last");
    // A null value and an empty object both give an empty string.
    EXPECT_EQ(HTTPRequestSerializer::queryString(Value()), "");
    EXPECT_EQ(HTTPRequestSerializer::queryString(Value::object()), "");
}

// New parameters are joined to x=1 with an ampersand and placed before #top. Appended at the very
// end, they would become part of the fragment, which is not sent to a server.
TEST(HTTPRequestSerializerTest, QueryJoinsAnExistingQueryAndKeepsTheFragment) {
    auto serializer = HTTPRequestSerializer::serializer();
    const auto request =
        serializer->requestWithMethod("GET", "http://127.0.0.1:1/p?x=1#top", Value{{"y", 2}}, nullptr);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->URLString(), "http://127.0.0.1:1/p?x=1&y=2#top");
}

// With the plain request serializer the same kind of parameters go out as a form body. Keys are
// sorted, so n comes before name, and the ampersand and equals sign inside the value are escaped
// to keep it one field.
TEST_F(HTTPClientTest, FormSerializerWritesAnUrlEncodedBody) {
    client->setRequestSerializer(HTTPRequestSerializer::serializer());
    server.reply("POST", "/form", {200, "application/json", "{}"});
    Callbacks cb;
    client->POST("/form", Value{{"name", "a&b=c"}, {"n", 2}}, cb.success(), cb.failure());
    ASSERT_FALSE(cb.wait().error);
    EXPECT_EQ(server.lastRequest()->header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.lastRequest()->body, "n=2&name=a%26b%3Dc");
}

// A relative path is appended below the base path, so items under /api gives /api/items, where
// strict URL resolution against a base without a trailing slash would give /items. A leading slash
// replaces the base path, and a full URL replaces the base altogether.
TEST_F(HTTPClientTest, RelativeURLsResolveAgainstTheBaseAndAbsoluteOnesIgnoreIt) {
    HttpTestServer other;
    server.reply("GET", "/search.jsp", {200, "application/json", "{}"});
    server.reply("GET", "/api/items", {200, "application/json", "{}"});
    other.reply("GET", "/elsewhere", {200, "application/json", "{}"});

    auto nested = New<HTTPRequestOperationManager>(server.url("/api"));
    EXPECT_EQ(nested->absoluteURLString("items"), server.url("/api/items"));
    EXPECT_EQ(nested->absoluteURLString("/search.jsp"), server.url("/search.jsp"));
    EXPECT_EQ(nested->absoluteURLString(other.url("/elsewhere")), other.url("/elsewhere"));

    Callbacks a, b, c;
    nested->GET("items", Value(), a.success(), a.failure());
    nested->GET("/search.jsp", Value(), b.success(), b.failure());
    nested->GET(other.url("/elsewhere"), Value(), c.success(), c.failure());
    EXPECT_FALSE(a.wait().error);
    EXPECT_FALSE(b.wait().error);
    EXPECT_FALSE(c.wait().error);
    // Two of the three requests belong to this server; the absolute URL must have gone to the
    // other one.
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(other.requestCount(), 1u);
}

TEST_F(HTTPClientTest, DefaultHeadersGoWithEveryRequestUntilRemoved) {
    server.reply("GET", "/h", {200, "application/json", "{}"});
    client->requestSerializer()->setValue("abc", "X-Token");
    Callbacks first;
    client->GET("/h", Value(), first.success(), first.failure());
    first.wait();
    // Set as X-Token and read back as x-token: header names are matched without regard to case.
    EXPECT_EQ(server.lastRequest()->header("x-token"), "abc");

    // An empty optional removes the header rather than sending it with an empty value, which is
    // why the check below asks whether the header is present at all.
    client->requestSerializer()->setValue(std::nullopt, "X-Token");
    Callbacks second;
    client->GET("/h", Value(), second.success(), second.failure());
    second.wait();
    EXPECT_FALSE(server.lastRequest()->hasHeader("X-Token"));
}

TEST_F(HTTPClientTest, ASilentServerEndsInATimeOutError) {
    // The trailing true makes the server hold back its reply, so the 0.3 second limit set on the
    // request serializer is what ends the request.
    server.reply("GET", "/slow", {200, "application/json", "{}", true});
    client->requestSerializer()->setTimeoutInterval(0.3);
    Callbacks cb;
    client->GET("/slow", Value(), cb.success(), cb.failure());
    auto& outcome = cb.wait();
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.domain(), NSURLErrorDomain);
    EXPECT_EQ(outcome.code(), NSURLErrorTimedOut);
    // A timeout must reach the callbacks once, not as a failure followed by a late second call.
    EXPECT_EQ(outcome.calls, 1);
}

// A bad status is reported as an error, yet the body is still parsed and stays available on the
// operation, so callers can read the server's own message.
TEST_F(HTTPClientTest, StatusesOutsideTwoHundredsFailAndKeepTheErrorBody) {
    for (int status : {400, 404, 500}) {
        // The route is registered again in each round with the next status, so the latest
        // registration has to be the one served.
        server.reply("GET", "/e", {status, "application/json", R"({"msg":"no"})"});
        Callbacks cb;
        client->GET("/e", Value(), cb.success(), cb.failure());
        auto& outcome = cb.wait();
        ASSERT_TRUE(outcome.error) << status;
        EXPECT_EQ(outcome.domain(), HTTPResponseSerializationErrorDomain);
        EXPECT_EQ(outcome.code(), NSURLErrorBadServerResponse);
        EXPECT_EQ(outcome.error->userInfo()["statusCode"], status);
        EXPECT_EQ(outcome.operation->response()->statusCode(), status);
        auto body = as<ValueObject>(outcome.operation->responseObject());
        ASSERT_TRUE(body);
        EXPECT_EQ(body->value["msg"], "no");
    }
}

// The statuses a serialiser accepts: 200-299 by default, or exactly the set
// it was given.
TEST(HTTPResponseSerializerTest, AcceptsTheTwoHundredsOrTheSetItWasGiven) {
    auto serializer = HTTPResponseSerializer::serializer();
    const auto& defaults = serializer->acceptableStatusCodes();
    // A set of 100 distinct integers whose smallest is 200 and largest is 299 can only be the full
    // range, so these three checks stand in for comparing each member.
    ASSERT_EQ(defaults.size(), 100u);
    EXPECT_EQ(*defaults.begin(), 200);
    EXPECT_EQ(*defaults.rbegin(), 299);
    // Returns the verdict for one status and checks on the way that the result and the error
    // agree: an error is set exactly when validation fails, and it carries the status in its user
    // info.
    auto accepts = [&](int status) {
        Ref<NSError> error;
        const bool ok = serializer->validateResponse(NSHTTPURLResponse("http://h/p", status, {}), Bytes(), &error);
        EXPECT_EQ(ok, error == nullptr) << status;
        if (error) {
            EXPECT_EQ(error->userInfo()["statusCode"], status);
        }
        return ok;
    };
    for (int status : {0, 199, 300, 404, 500}) EXPECT_FALSE(accepts(status)) << status;
    for (int status : {200, 204, 299}) EXPECT_TRUE(accepts(status)) << status;
    serializer->setAcceptableStatusCodes({404});
    EXPECT_EQ(serializer->acceptableStatusCodes(), (std::set<int>{404}));
    EXPECT_TRUE(accepts(404));
    EXPECT_FALSE(accepts(200));
    // Narrowing one serializer must not change what a newly created one accepts.
    EXPECT_EQ(HTTPResponseSerializer::serializer()->acceptableStatusCodes().size(), 100u);
}

// A reply body and the expected result. When fails is false, the request must succeed with no
// response object, not with an empty one. The body is a std::string because one case is assembled
// at run time.
struct BodyCase {
    const char* name;
    std::string body;
    bool fails;
};

class HTTPBodyTest : public HTTPClientTest, public ::testing::WithParamInterface<BodyCase> {};

// All bodies arrive with status 200 and a JSON content type, so the body alone decides the
// outcome.
TEST_P(HTTPBodyTest, JSONBodiesParseOrFailAsMalformed) {
    server.reply("GET", "/b", {200, "application/json", GetParam().body});
    Callbacks cb;
    client->GET("/b", Value(), cb.success(), cb.failure());
    auto& outcome = cb.wait();
    if (GetParam().fails) {
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.domain(), NSCocoaErrorDomain);
        EXPECT_EQ(outcome.code(), NSJSONReadingCorruptError);
    } else {
        EXPECT_FALSE(outcome.error);
        EXPECT_FALSE(outcome.object);
    }
}

// Text and numbers at the top level are rejected; an empty or blank body counts as no object. A
// double reaches about 1.8e308, so 1e400 and -1e400 do not fit and fail the whole body, even deep
// inside it, rather than turning into infinity. The 10000 nested arrays are well formed and must
// be turned down for their depth. The byte 0xFF cannot occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(Bodies, HTTPBodyTest,
                         ::testing::Values(BodyCase{"Truncated", R"({"a":)", true},
                                           BodyCase{"NotJSON", "<html></html>", true},
                                           BodyCase{"BareText", R"("text")", true}, BodyCase{"BareNumber", "12", true},
                                           BodyCase{"Empty", "", false}, BodyCase{"OneSpace", " ", false},
                                           BodyCase{"NumberAboveTheDoubleRange", R"({"code":1e400})", true},
                                           BodyCase{"NumberBelowTheDoubleRange", R"({"code":0,"data":[-1e400]})", true},
                                           BodyCase{"NestedTooDeep", std::string(10000, '[') + std::string(10000, ']'),
                                                    true},
                                           BodyCase{"InvalidUtf8", "{\"msg\":\"\xff\"}", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTTPClientTest, ContentTypesOutsideTheAcceptedSetFail) {
    // The body is valid JSON, so the content type is the sole reason for the rejection.
    server.reply("POST", "/page", {200, "text/html", R"({"a":1})"});
    Callbacks rejected;
    client->POST("/page", Value::object(), rejected.success(), rejected.failure());
    auto& outcome = rejected.wait();
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.code(), NSURLErrorCannotDecodeContentData);
    // Unlike a bad status, a refused content type leaves no response object behind.
    EXPECT_FALSE(outcome.operation->responseObject());

    // The wider serializer is handed to this one operation, and the client's own response
    // serializer is left as it was. The same route and body now succeed.
    auto wide = JSONResponseSerializer::serializer();
    wide->setAcceptableContentTypes(std::set<std::string>{"application/json", "text/html"});
    Callbacks accepted;
    client->dataOperation("POST", "/page", Value::object(), wide, accepted.success(), accepted.failure());
    EXPECT_EQ(accepted.wait().json(), Value({{"a", 1}}));
}

// The four name bytes are not valid UTF-8, so the reply parses only if the charset in the content
// type is used to convert it first.
TEST_F(HTTPClientTest, RepliesInANamedCharsetAreReadAsText) {
    const std::string gbk = "{\"name\":\"\xD6\xD0\xCE\xC4\"}";  // "中文" in GBK
    server.reply("GET", "/gbk", {200, "application/json; charset=GBK", gbk});
    Callbacks cb;
    client->GET("/gbk", Value(), cb.success(), cb.failure());
    EXPECT_EQ(cb.wait().json()["name"], "中文");
}

TEST_F(HTTPClientTest, MultipartBodiesCarryFieldsAndFileParts) {
    server.reply("POST", "/upload", {200, "application/json", R"({"key":"k1"})"});
    const std::string filePath = (testenv::sandboxRoot() / "tmp" / "voice.amr").string();
    // The file has to exist before the form is built, because the form reads it by path.
    ASSERT_TRUE(NSFileManager::defaultManager().createFile(filePath, toBytes("#!AMR\n...")));
    Callbacks cb;
    auto op = client->POST("/upload", Value{{"token", "t0"}, {"key", "k1"}},
                           [&](MultipartFormData& form) {
                               form.appendPartWithFileData(toBytes("\xff\xd8\xff jpeg"), "file", "a.jpg", "image/jpeg");
                               EXPECT_TRUE(form.appendPartWithFileURL(filePath, "voice", "v.amr", "audio/amr"));
                               // A missing file is reported through the return value and adds no
                               // part. The form therefore ends up with four parts: the two
                               // parameters, the in-memory image and the voice file.
                               EXPECT_FALSE(form.appendPartWithFileURL(filePath + ".missing", "x", "x", ""));
                           },
                           cb.success(), cb.failure());
    ASSERT_TRUE(op);
    EXPECT_EQ(cb.wait().json()["key"], "k1");
    const auto request = server.lastRequest();
    // rfind with start position 0 is a prefix test; the boundary after it differs between requests
    // and is not compared.
    EXPECT_EQ(request->header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(request->parts.size(), 4u);
    EXPECT_EQ(request->part("token")->content, "t0");
    EXPECT_EQ(request->part("key")->content, "k1");
    EXPECT_EQ(request->part("file")->fileName, "a.jpg");
    EXPECT_EQ(request->part("file")->contentType, "image/jpeg");
    EXPECT_EQ(request->part("file")->content, "\xff\xd8\xff jpeg");
    EXPECT_EQ(request->part("voice")->content, "#!AMR\n...");
}

// Quotes and line breaks in names are percent-encoded. A raw quote would end the name early, and a
// raw CR LF would start a new header line inside the part.
TEST(MultipartFormDataTest, NamesCannotBreakOutOfTheirHeader) {
    MultipartFormData form;
    form.appendPartWithFileData(toBytes("x"), "a\"b", "evil\r\nX-Injected: 1.jpg", "image/png");
    const std::string body = toString(form.body());
    EXPECT_NE(body.find("name=\"a%22b\"; filename=\"evil%0D%0AX-Injected: 1.jpg\""), std::string::npos);
    EXPECT_EQ(body.find("\r\nX-Injected"), std::string::npos);
    // The closing line is the boundary with two dashes on each side plus CR LF, which makes 2 + 2
    // + 2 = 6 characters more than the boundary itself.
    EXPECT_EQ(body.substr(body.size() - form.boundary().size() - 6), "--" + form.boundary() + "--\r\n");
}

TEST_F(HTTPClientTest, CancellingFailsTheRequestOnceWithCancelled) {
    server.reply("GET", "/slow", {200, "application/json", "{}", true});
    Callbacks cb;
    auto op = client->GET("/slow", Value(), cb.success(), cb.failure());
    // Waiting until the server has seen the request makes sure that cancel hits a transfer in
    // flight rather than one that has not started.
    testenv::waitFor([&] { return server.requestCount() == 1; });
    op->cancel();
    op->cancel();
    auto& outcome = cb.wait();
    EXPECT_EQ(outcome.code(), NSURLErrorCancelled);
    EXPECT_TRUE(op->isCancelled());
    EXPECT_TRUE(op->isFinished());
    // Runs whatever is still due on the main loop, so that a duplicate callback from the second
    // cancel would be counted before the check.
    RunLoop::main().runDue();
    EXPECT_EQ(outcome.calls, 1);
}

TEST_F(HTTPClientTest, CancellingEverythingOnTheQueueFailsEachRequest) {
    server.reply("GET", "/slow", {200, "application/json", "{}", true});
    Callbacks a, b;
    client->GET("/slow", Value(), a.success(), a.failure());
    client->GET("/slow", Value(), b.success(), b.failure());
    // Both requests must have arrived before the cancel, so it is tested on two live transfers.
    testenv::waitFor([&] { return server.requestCount() == 2; });
    client->operationQueue()->cancelAllOperations();
    EXPECT_EQ(a.wait().code(), NSURLErrorCancelled);
    EXPECT_EQ(b.wait().code(), NSURLErrorCancelled);
    // Cancelled operations must also leave the queue, not merely report their error.
    EXPECT_EQ(client->operationQueue()->operationCount(), 0u);
}

// A queue starts its transfer thread with its first request; cancelling
// everything before that is a no-op that must not reach later requests.
TEST_F(HTTPClientTest, AQueueStartsItsThreadWithItsFirstRequestAndAnEarlierCancelReachesNothingLater) {
    server.reply("GET", "/later", {200, "application/json", R"({"ok":true})"});
    // A queue of its own with a distinct name lets its thread be counted without mixing it up with
    // the threads of other queues.
    auto fresh = New<HTTPRequestOperationManager>(server.baseURL(), HTTPOperationQueue::create("test.lazy-http"));
    EXPECT_EQ(testenv::threadsNamed("test.lazy-http"), 0u);
    fresh->operationQueue()->cancelAllOperations();
    Callbacks cb;
    fresh->GET("/later", Value(), cb.success(), cb.failure());
    auto& outcome = cb.wait();
    ASSERT_FALSE(outcome.error) << outcome.error->localizedDescription();
    EXPECT_EQ(outcome.operation->response()->statusCode(), 200);
    EXPECT_EQ(server.requestCount(), 1u);
    // The thread is still there after its request has completed; it does not end with the
    // transfer.
    EXPECT_EQ(testenv::threadsNamed("test.lazy-http"), 1u);
}

TEST_F(HTTPClientTest, ARefusedConnectionIsATransportError) {
    const testsupport::ClosedLoopbackPort closed;
    Callbacks cb;
    client->GET("http://127.0.0.1:" + std::to_string(closed.port()) + "/x", Value(), cb.success(), cb.failure());
    auto& outcome = cb.wait();
    EXPECT_EQ(outcome.domain(), NSURLErrorDomain);
    EXPECT_EQ(outcome.code(), NSURLErrorCannotConnectToHost);
    // No reply was received, so the operation has no response. Failure handlers must expect a null
    // response for transport errors, unlike for bad statuses.
    EXPECT_FALSE(outcome.operation->response());
}

// Tests run without a name service: a made-up name fails at once, an
// address or "localhost" reaches its server.
TEST_F(HTTPClientTest, WithoutNameLookupsOnlyAddressesAndLocalhostAreReached) {
    server.reply("GET", "/x", {200, "application/json", R"({"ok":true})"});
    const std::string port = std::to_string(server.port());
    const struct {
        std::string host;
        bool reached;
    } cases[] = {{"127.0.0.1", true}, {"localhost", true}, {"img.test", false}, {"127.0.0.1.test", false}};
    for (const auto& c : cases) {
        Callbacks cb;
        client->GET("http://" + c.host + ":" + port + "/x", Value(), cb.success(), cb.failure());
        auto& outcome = cb.wait();
        if (c.reached) {
            EXPECT_FALSE(outcome.error) << c.host;
        } else {
            ASSERT_TRUE(outcome.error) << c.host;
            EXPECT_EQ(outcome.code(), NSURLErrorCannotFindHost) << c.host;
        }
    }
    // The two unreachable names must not have produced a request; the two reached hosts account
    // for the full count.
    EXPECT_EQ(server.requestCount(), 2u);
}

// Covers a space in the host, text that is not UTF-8 and so cannot be written as JSON, and an
// unsupported scheme. The call returns null in these cases, and the error arrives later through
// the failure callback, so a caller must test the returned operation before using it.
TEST_F(HTTPClientTest, RequestsThatCannotBeBuiltFailLaterOnTheMainQueueAndSendNothing) {
    Callbacks badURL;
    EXPECT_FALSE(client->GET("http://exa mple/", Value(), badURL.success(), badURL.failure()));
    Callbacks badParams;
    EXPECT_FALSE(client->POST("/p", Value{{"text", std::string("\xff\xfe")}}, badParams.success(), badParams.failure()));
    Callbacks badScheme;
    EXPECT_FALSE(client->GET("ftp://127.0.0.1/file", Value(), badScheme.success(), badScheme.failure()));
    EXPECT_FALSE(badURL.outcome->done);  // not inside the call

    EXPECT_EQ(badURL.wait().code(), NSURLErrorBadURL);
    // There is no operation to hand over, so the failure callback gets a null one.
    EXPECT_FALSE(badURL.outcome->operation);
    EXPECT_EQ(badParams.wait().code(), NSJSONWritingInvalidError);
    EXPECT_EQ(badParams.outcome->domain(), NSCocoaErrorDomain);
    // An unsupported scheme is reported with the same code as a malformed URL.
    EXPECT_EQ(badScheme.wait().code(), NSURLErrorBadURL);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HTTPClientTest, CookiesAreKeptPerHostAndSentBack) {
    server.reply("GET", "/login", {200, "application/json", "{}", 0,
                                   {{"Set-Cookie", "sid=abc; Path=/"},
                                    {"Set-Cookie", "other=1; Domain=example.com"},
                                    {"Set-Cookie", "theme=dark; Max-Age=3600"}}});
    server.reply("GET", "/me", {200, "application/json", "{}"});
    Callbacks login;
    client->GET("/login", Value(), login.success(), login.failure());
    login.wait();

    auto& storage = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    // Cookies are listed in the order in which they were set: sid first, then theme.
    const auto cookies = storage.cookiesForHost("127.0.0.1");
    ASSERT_EQ(cookies.size(), 2u);  // the foreign Domain was refused
    EXPECT_EQ(cookies[0].name, "sid");
    // Without Max-Age or Expires, sid lasts for the session; theme has a lifetime of 3600 seconds
    // and is therefore not session-only.
    EXPECT_TRUE(cookies[0].isSessionOnly());
    EXPECT_FALSE(cookies[1].isSessionOnly());
    // Both names lead to the same machine, but cookies are matched on the host as written in the
    // URL.
    EXPECT_TRUE(storage.cookiesForHost("localhost").empty());

    Callbacks me;
    client->GET("/me", Value(), me.success(), me.failure());
    me.wait();
    EXPECT_EQ(server.lastRequest()->header("Cookie"), "sid=abc; theme=dark");
}

TEST_F(HTTPClientTest, CompletionsRunOnTheQueueTheClientNames) {
    server.reply("GET", "/q", {200, "application/json", "{}"});
    auto queue = DispatchQueue::createSerial("completions");
    client->setCompletionQueue(queue);
    std::atomic<bool> onQueue{false}, done{false};
    client->GET("/q", Value(), [&](const auto&, const auto&) {
        // Stored before done, so once the waiting thread sees done as true, this result is already
        // final.
        onQueue = queue->isCurrent();
        done = true;
    }, nullptr);
    // The block writes to locals of this test by reference, so the test must not go on before it
    // has run. With no failure callback, a failed request would show up here as done staying
    // false.
    testenv::waitFor([&] { return done.load(); });
    EXPECT_TRUE(onQueue.load());
}

TEST_F(HTTPClientTest, RepliesAreReadOffTheMainThread) {
    // Notes which thread the parsing runs on and then leaves the work to the real JSON serializer,
    // so the reply is still checked as usual.
    class Probe : public JSONResponseSerializer {
    public:
        Ref<NSObject> responseObjectForResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                               Ref<NSError>* error) const override {
            ranOnMain = RunLoop::main().isMainThread();
            return JSONResponseSerializer::responseObjectForResponse(response, data, error);
        }
        // Starts as true so that the test also fails if the override is not called. It is mutable
        // because the overridden method is const, and atomic because it is written on one thread
        // and read on another.
        mutable std::atomic<bool> ranOnMain{true};
    };
    auto probe = New<Probe>();
    server.reply("GET", "/p", {200, "application/json", "[1]"});
    Callbacks cb;
    client->dataOperation("GET", "/p", Value(), probe, cb.success(), cb.failure());
    EXPECT_EQ(cb.wait().json(), Value::parse("[1]"));
    EXPECT_FALSE(probe->ranOnMain.load());
}

TEST_F(HTTPClientTest, SeveralRequestsAreInFlightAtOnce) {
    // Each reply waits until all three requests have arrived: only a client
    // that sends them concurrently gets three 200s.
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
    server.handle("GET", "/together", [&](const testsupport::RecordedRequest&) {
        // The wait below releases this lock while it sleeps, which lets the other handlers get in
        // and raise the count.
        std::unique_lock<std::mutex> lock(mutex);
        ++count;
        arrived.notify_all();
        // The third arrival brings the count to 3 and wakes the other two, so all answer 200. A
        // client sending one request at a time would leave the first handler alone for five
        // seconds at count 1, and it would answer 503, as would the second at count 2.
        const bool all = arrived.wait_for(lock, std::chrono::seconds(5), [&] { return count >= 3; });
        return CannedReply{all ? 200 : 503, "application/json", "{}"};
    });
    Callbacks a, b, c;
    client->GET("/together", Value(), a.success(), a.failure());
    client->GET("/together", Value(), b.success(), b.failure());
    client->GET("/together", Value(), c.success(), c.failure());
    EXPECT_FALSE(a.wait().error);
    EXPECT_FALSE(b.wait().error);
    EXPECT_FALSE(c.wait().error);
}

TEST_F(HTTPClientTest, DownloadProgressIsReportedOnTheCompletionQueue) {
    // Random bytes: nothing for the server to compress, so wire and body sizes agree.
    const std::string payload = toString(Crypto::randomBytes(200000));
    server.reply("GET", "/big", {200, "application/octet-stream", payload});
    // The payload is not JSON, so the plain serializer takes the place of the default one.
    client->setResponseSerializer(HTTPResponseSerializer::serializer());
    std::int64_t last = 0, total = 0;
    bool onMain = true;
    Callbacks cb;
    // The operation is built by hand and queued last, so the progress block is in place before the
    // transfer can begin. The convenience calls such as GET return an operation that is already
    // queued.
    auto request = client->requestSerializer()->requestWithMethod("GET", server.url("/big"), Value(), nullptr);
    auto op = client->HTTPRequestOperationWithRequest(*request, cb.success(), cb.failure());
    op->setDownloadProgressBlock([&](std::int64_t done, std::int64_t expected) {
        // One call off the main thread turns this false for good, so later calls cannot hide it.
        onMain = onMain && RunLoop::main().isMainThread();
        last = done;
        total = expected;
    });
    client->operationQueue()->addOperation(op);
    EXPECT_FALSE(cb.wait().error);
    // Delivers progress reports that may still be waiting on the main loop after completion, so
    // that last holds the final count.
    RunLoop::main().runDue();
    EXPECT_TRUE(onMain);
    EXPECT_EQ(last, 200000);
    EXPECT_EQ(total, 200000);
    EXPECT_EQ(op->responseString(), payload);
}

// The last argument of the parser, 1000, is the current time, and the expiry is that plus Max-Age:
// 3600 gives 4600 and -5 gives 995, already in the past. A leading minus is accepted, a plus is
// not. Twenty nines exceed a 64-bit integer but still work as a double.
TEST(HTTPHeaderNumbersTest, MaxAgeCountsOnlyWhenItIsDigits) {
    const auto url = NSURL::URLWithString("http://h.example/p");
    ASSERT_TRUE(url);
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"3600", 1000 + 3600.0}, {"0", 1000.0}, {"-5", 995.0}, {"99999999999999999999", 1000 + 1e20},
        {"3600abc", std::nullopt}, {"1 2", std::nullopt}, {"+12", std::nullopt}, {"-", std::nullopt},
        {"1e3", std::nullopt}, {"1.5", std::nullopt}};
    for (const auto& [maxAge, expires] : cases) {
        const auto cookie =
            NSHTTPCookie::fromSetCookieHeader(std::string("a=b; Max-Age=") + maxAge, *url, 1000);
        // A malformed Max-Age does not discard the cookie; it is kept without an expiry date.
        ASSERT_TRUE(cookie) << maxAge;
        EXPECT_EQ(cookie->expiresDate, expires) << maxAge;
    }
}

// Unknown lengths are reported as -1. A leading number followed by other text is not used in part,
// and values too large for a 64-bit integer are unknown rather than clamped. Negative values are
// unknown here, whereas Max-Age accepts them.
TEST(HTTPHeaderNumbersTest, ContentLengthIsKnownOnlyWhenWhole) {
    const std::pair<const char*, long long> cases[] = {
        {"1234", 1234}, {"0", 0}, {"1234abc", -1}, {"", -1}, {" 12", -1},
        {"-5", -1}, {"99999999999999999999", -1}, {"-99999999999999999999", -1}};
    for (const auto& [header, length] : cases) {
        EXPECT_EQ(NSHTTPURLResponse("http://h/p", 200, {{"Content-Length", header}}).expectedContentLength(), length)
            << header;
    }
}

}  // namespace
