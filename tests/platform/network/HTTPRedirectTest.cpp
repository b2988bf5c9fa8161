/*
 * Checks which redirects are followed, what the next request may carry, and how replies over the
 * size limit fail. A table first drives HTTPRedirectPolicy directly, one hop at a time; the
 * fixture tests then send real requests through a manager and its queue to local test servers.
 * Each of those tests registers its replies before sending, waits for the outcome, and then looks
 * at what the servers received. Queue and servers belong to one test, but the cookie storage is
 * shared by the process and has to be emptied in between.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <optional>
#include <string>
#include <vector>

#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRedirectPolicy.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/http/NSURLError.h"
#include "NetworkTestSupport.h"

using nettest::Callbacks;
using testsupport::CannedReply;
using testsupport::HttpTestServer;

namespace {

// ----- the policy, hop by hop -----

struct RedirectCase {
    const char* name;
    const char* from;
    const char* method;
    // Empty means no body, and then no Content-Type is set either.
    const char* body;
    long status;
    const char* to;
    // Otherwise the expected code in NSURLErrorDomain; the three fields after it are then not
    // looked at.
    long refusedWith;       // 0: followed
    const char* nextMethod;  // when followed
    // Covers Content-Type too, which has to go whenever the body goes.
    bool keepsBody;
    bool keepsOwnHeaders;  // the signature and cookie fields set by hand
};

const RedirectCase kRedirectCases[] = {
    {"same host GET", "http://a.test/x", "GET", "", 302, "http://a.test/y", 0, "GET", false, true},
    {"same host POST 307", "http://a.test/x", "POST", "sid=1", 307, "http://a.test/y", 0, "POST", true, true},
    {"same host POST 308", "https://a.test/x", "POST", "sid=1", 308, "https://a.test/y", 0, "POST", true, true},
    {"same host POST 302 becomes GET", "http://a.test/x", "POST", "sid=1", 302, "http://a.test/y", 0, "GET", false,
     true},
    {"same host PUT 303 becomes GET", "http://a.test/x", "PUT", "v", 303, "http://a.test/y", 0, "GET", false, true},
    {"same host PUT 302 keeps its body", "http://a.test/x", "PUT", "v", 302, "http://a.test/y", 0, "PUT", true, true},
    {"upgrade to TLS keeps the body", "http://a.test/x", "POST", "sid=1", 308, "https://a.test/x", 0, "POST", true,
     true},
    {"https to http refused", "https://a.test/x", "GET", "", 302, "http://a.test/x",
     NSURLErrorAppTransportSecurityRequiresSecureConnection, "", false, false},
    {"https POST to http refused", "https://a.test/x", "POST", "sid=1", 307, "http://b.test/x",
     NSURLErrorAppTransportSecurityRequiresSecureConnection, "", false, false},
    {"other host POST 307 refused", "http://a.test/x", "POST", "sid=1", 307, "http://b.test/x",
     NSURLErrorUnsupportedURL, "", false, false},
    {"other host POST 308 refused", "https://a.test/x", "POST", "sid=1", 308, "https://b.test/x",
     NSURLErrorUnsupportedURL, "", false, false},
    {"other port POST 307 refused", "http://a.test:8080/x", "POST", "sid=1", 307, "http://a.test:8081/x",
     NSURLErrorUnsupportedURL, "", false, false},
    {"other host DELETE 307 refused", "http://a.test/x", "DELETE", "", 307, "http://b.test/x",
     NSURLErrorUnsupportedURL, "", false, false},
    {"other host POST 303 becomes a bare GET", "http://a.test/x", "POST", "sid=1", 303, "http://b.test/y", 0, "GET",
     false, false},
    {"other host GET drops own headers", "https://a.test/x", "GET", "", 301, "https://b.test/y", 0, "GET", false,
     false},
    {"host names ignore case", "http://A.test/x", "POST", "sid=1", 307, "http://a.TEST/y", 0, "POST", true, true},
    {"not http at all", "http://a.test/x", "GET", "", 302, "ftp://a.test/x", NSURLErrorUnsupportedURL, "", false,
     false},
    {"no host", "http://a.test/x", "GET", "", 302, "file:///etc/passwd", NSURLErrorUnsupportedURL, "", false, false},
};

TEST(HTTPRedirectPolicyTest, FollowsOnlyWhatKeepsBodiesAndSecretsWithTheirHost) {
    for (const auto& c : kRedirectCases) {
        SCOPED_TRACE(c.name);
        NSURLRequest request(c.from, c.method);
        request.setHTTPBody(toBytes(c.body));
        // Set only along with a body, so that the Content-Type check below can use keepsBody for
        // GET rows as well.
        if (*c.body) request.setValue("text/plain", "Content-Type");
        request.setValue("sig-123", "X-Signature");
        request.setValue("sid=abc", "Cookie");
        // Accept and User-Agent say nothing secret and are expected on every followed hop, unlike
        // the signature and cookie above, which stop at another host.
        request.setValue("application/json", "Accept");
        request.setValue("orvyn-test", "User-Agent");
        Ref<NSError> error;
        const auto next = HTTPRedirectPolicy::nextRequest(request, c.status, c.to, &error);
        if (c.refusedWith) {
            EXPECT_FALSE(next);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain(), NSURLErrorDomain);
            EXPECT_EQ(error->code(), c.refusedWith);
            // A refused hop has no next request, so the checks below would dereference an empty
            // result.
            continue;
        }
        ASSERT_TRUE(next) << (error ? error->localizedDescription() : "");
        EXPECT_EQ(next->URLString(), c.to);
        EXPECT_EQ(next->HTTPMethod(), c.nextMethod);
        EXPECT_EQ(toString(next->HTTPBody()), c.keepsBody ? c.body : "");
        EXPECT_EQ(next->valueForHTTPHeaderField("Content-Type").has_value(), c.keepsBody);
        EXPECT_EQ(next->valueForHTTPHeaderField("X-Signature").has_value(), c.keepsOwnHeaders);
        EXPECT_EQ(next->valueForHTTPHeaderField("Cookie").has_value(), c.keepsOwnHeaders);
        EXPECT_EQ(next->valueForHTTPHeaderField("Accept"), "application/json");
        EXPECT_EQ(next->valueForHTTPHeaderField("User-Agent"), "orvyn-test");
    }
}

// Being a 3xx status is not enough: 300, 304, 305 and 306 lie in that range and must not redirect,
// and 309 tests the edge just past 308.
TEST(HTTPRedirectPolicyTest, OnlyTheFiveRedirectStatusesRedirect) {
    for (long status : {301, 302, 303, 307, 308}) EXPECT_TRUE(HTTPRedirectPolicy::isRedirect(status)) << status;
    for (long status : {200, 300, 304, 305, 306, 309, 400}) EXPECT_FALSE(HTTPRedirectPolicy::isRedirect(status)) << status;
}

// ----- redirects over loopback -----

CannedReply redirectTo(int status, const std::string& location) {
    // The location goes into the header as given, so a caller can pass a path such as "/form2" or
    // the full URL of another server.
    return CannedReply{status, "text/plain", "moved", 0, {{"Location", location}}};
}

class HTTPRedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A cookie left by an earlier test would be sent along and upset the exact match on
        // "hop=1".
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
        client = New<HTTPRequestOperationManager>(server.baseURL(), queue);
    }

    std::shared_ptr<HTTPOperationQueue> queue = HTTPOperationQueue::create("redirect-test");
    HttpTestServer server;
    // Two servers alive at once cannot share address and port, so a redirect between them counts
    // as one to another host.
    HttpTestServer otherHost;
    Ref<HTTPRequestOperationManager> client;
};

TEST_F(HTTPRedirectTest, SameHostRedirectsAreFollowedWithCookiesOfEveryHop) {
    server.reply("GET", "/old", CannedReply{302, "text/plain", "", 0, {{"Location", "/new"}, {"Set-Cookie", "hop=1"}}});
    server.reply("GET", "/new", {200, "application/json", R"({"at":"new"})"});
    server.reply("POST", "/form", redirectTo(307, "/form2"));
    server.reply("POST", "/form2", {200, "application/json", R"({"at":"form2"})"});

    Callbacks get;
    client->GET("/old", Value(), get.success(), get.failure());
    auto& got = get.wait();
    ASSERT_FALSE(got.error) << got.error->localizedDescription();
    EXPECT_EQ(got.json()["at"], "new");
    EXPECT_EQ(got.operation->response()->URLString(), server.url("/new"));
    // The storage was empty at the start, so this cookie can only come from the 302 reply: it was
    // stored before the next hop was built.
    EXPECT_EQ(server.lastRequest()->header("Cookie"), "hop=1");

    Callbacks post;
    client->POST("/form", Value{{"sid", "s-1"}}, post.success(), post.failure());
    auto& posted = post.wait();
    ASSERT_FALSE(posted.error) << posted.error->localizedDescription();
    EXPECT_EQ(posted.json()["at"], "form2");
    EXPECT_EQ(server.lastRequest()->path, "/form2");
    // The 307 repeats the POST with its form body unchanged, which is allowed because the host is
    // the same.
    EXPECT_EQ(server.lastRequest()->body, "sid=s-1");
}

TEST_F(HTTPRedirectTest, ABodyIsNeverResentToAnotherHost) {
    // This reply would make a wrongly followed redirect succeed, so the failure expected below has
    // to come from the policy.
    otherHost.reply("*", "/steal", {200, "application/json", R"({"stolen":true})"});
    for (int status : {307, 308}) {
        SCOPED_TRACE(status);
        server.reply("POST", "/login", redirectTo(status, otherHost.url("/steal")));
        Callbacks cb;
        client->POST("/login", Value{{"sid", "secret"}}, cb.success(), cb.failure());
        auto& outcome = cb.wait();
        ASSERT_TRUE(outcome.failed());
        EXPECT_EQ(outcome.domain(), NSURLErrorDomain);
        EXPECT_EQ(outcome.code(), NSURLErrorUnsupportedURL);
    }
    // The error alone would not show that the body stayed here; only a count of zero proves that
    // nothing was sent.
    EXPECT_EQ(otherHost.requestCount(), 0u);
}

TEST_F(HTTPRedirectTest, APostSentOnToAnotherHostBy303ArrivesAsABareGet) {
    otherHost.reply("GET", "/done", {200, "application/json", R"({"ok":1})"});
    server.reply("POST", "/pay", redirectTo(303, otherHost.url("/done")));
    // Set on the serializer, so it goes out with the first request. The last check confirms that
    // the first server did receive it, which means its absence at the other host is the work of
    // the redirect.
    client->requestSerializer()->setValue("sig-xyz", "X-Signature");
    Callbacks cb;
    client->POST("/pay", Value{{"sid", "secret"}}, cb.success(), cb.failure());
    auto& outcome = cb.wait();
    ASSERT_FALSE(outcome.error) << outcome.error->localizedDescription();
    const auto request = otherHost.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->body, "");
    EXPECT_FALSE(request->hasHeader("X-Signature"));
    EXPECT_EQ(server.lastRequest()->header("X-Signature"), "sig-xyz");
}

TEST_F(HTTPRedirectTest, ARedirectLoopEndsWithTooManyRedirects) {
    server.reply("GET", "/loop", redirectTo(302, "/loop"));
    Callbacks cb;
    client->GET("/loop", Value(), cb.success(), cb.failure());
    auto& outcome = cb.wait();
    ASSERT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.code(), NSURLErrorHTTPTooManyRedirects);
    // The first request plus one for each allowed redirect: a limit of 3 would give 4 requests.
    // The redirect after that is refused without being sent.
    EXPECT_EQ(server.requestCount(), static_cast<std::size_t>(HTTPRedirectPolicy::kMaxRedirects + 1));
}

// ----- reply size limit -----

std::string gzipped(const std::string& text) {
    z_stream stream{};
    // Window bits of 15 plus 16 make zlib write a gzip header and trailer in place of its own
    // format, matching the Content-Encoding sent with the result.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can need, so the single deflate call with
    // Z_FINISH completes without a loop for more space.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts off the unused rest of the buffer; trailing zero bytes would otherwise follow the gzip
    // data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST_F(HTTPRedirectTest, RepliesOverTheSizeLimitFailWithAClearError) {
    EXPECT_EQ(queue->maximumResponseBodySize(), HTTPOperationQueue::kDefaultMaximumResponseBodySize);
    queue->setMaximumResponseBodySize(1000);
    // Brackets and quotes add 4 bytes, so 996 letters make exactly 1000 and still pass, while 997
    // make 1001 and fail. The limit is inclusive.
    const std::string fits = "[\"" + std::string(996, 'a') + "\"]";
    const std::string tooLong = "[\"" + std::string(997, 'a') + "\"]";
    server.reply("GET", "/fits", {200, "application/json", fits});
    // A type the test server does not compress itself: one too long by its
    // length, one small on the wire and large once decoded.
    server.reply("GET", "/long", {200, "application/octet-stream", tooLong});
    // 100000 equal letters shrink to far less than 1000 bytes, so this reply fails only if the
    // limit counts decoded bytes and not those on the wire.
    server.reply("GET", "/bomb", {200, "application/octet-stream", gzipped(std::string(100000, 'a')), 0,
                                  {{"Content-Encoding", "gzip"}}});

    Callbacks ok;
    client->GET("/fits", Value(), ok.success(), ok.failure());
    ASSERT_FALSE(ok.wait().error) << ok.wait().error->localizedDescription();
    EXPECT_EQ(ok.wait().json()[0].get<std::string>().size(), 996u);

    for (const char* path : {"/long", "/bomb"}) {
        SCOPED_TRACE(path);
        Callbacks cb;
        client->GET(path, Value(), cb.success(), cb.failure());
        auto& outcome = cb.wait();
        ASSERT_TRUE(outcome.failed());
        EXPECT_EQ(outcome.domain(), NSURLErrorDomain);
        EXPECT_EQ(outcome.code(), NSURLErrorDataLengthExceedsMaximum);
        // The message has to name the limit in force, here the 1000 set above and not the default.
        EXPECT_NE(outcome.error->localizedDescription().find("1000 bytes"), std::string::npos);
    }
}

}  // namespace
