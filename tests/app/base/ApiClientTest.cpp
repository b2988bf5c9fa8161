// The HTTP client base: model classes, "items", content types, verbs.
#include <gtest/gtest.h>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "network/OVApiClent.h"
#include "network/OVBaseApiClient.h"
#include "network/OVRestResponseSerializer.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/mapping/ModelList.h"
#include "network/mapping/ModelMapping.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"

namespace {

// Sends requests to a local test server and checks what the success or failure block receives.
// Item is the model used for mapping, with a table that ties JSON keys to its members. The
// fixture's answer() sets the reply for one path, and post() and get() send to it and wait until
// an Outcome has heard from a block. The serializer tests at the end work without the network and
// compare mapping from reply text with mapping from a parsed value.
class Item : public NSObject {
public:
    std::int64_t id = 0;
    std::string name;
    static const ModelMapping<Item>& mapping() {
        static const auto table = ModelMapping<Item>().field("id", &Item::id).field("name", &Item::name);
        return table;
    }
};

// Records which block ran and with what. The blocks hold a pointer to this object, so it must stay
// alive and in place until one of them has run.
struct Outcome {
    // Set by either block and used as the signal to stop waiting; succeeded tells the two apart.
    bool done = false;
    bool succeeded = false;
    // False when the block got a null operation, as happens when the request could not be built.
    bool hadOperation = false;
    Ref<NSObject> reply;
    Ref<NSError> error;
    OVBaseApiClient::Success success() {
        return [this](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>& r) {
            done = succeeded = true;
            hadOperation = op != nullptr;
            reply = r;
        };
    }
    OVBaseApiClient::Failure failure() {
        return [this](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& e) {
            done = true;
            hadOperation = op != nullptr;
            error = e;
        };
    }
};

class ApiClientTest : public ::testing::Test {
protected:
    // The reply is registered for any method, so the same call serves the POST, GET and HEAD
    // tests. Calling it again replaces the earlier reply.
    void answer(const std::string& body, const std::string& type = "application/json", int status = 200) {
        server.reply("*", "/r", {status, type, body, 0, {}});
    }
    // Turns the asynchronous call into a synchronous one: the Outcome is returned once a block has
    // run, so tests can read it at once.
    Outcome post(ModelClass cls) {
        Outcome out;
        OVBaseApiClient::post(server.url("/r"), Value{{"a", 1}}, cls, out.success(), out.failure());
        testenv::waitFor([&] { return out.done; });
        return out;
    }
    Outcome get(ModelClass cls) {
        Outcome out;
        OVBaseApiClient::get(server.url("/r"), Value{{"q", "x y"}}, cls, out.success(), out.failure());
        testenv::waitFor([&] { return out.done; });
        return out;
    }
    testsupport::HttpTestServer server;
};

TEST_F(ApiClientTest, WithoutClassTheParsedJsonArrivesUnchanged) {
    answer(R"({"code":0,"data":[1,null]})");
    // An empty ModelClass means no mapping; the parsed JSON comes back wrapped in a ValueObject,
    // with the null inside the array kept.
    const Outcome out = post(ModelClass());
    ASSERT_TRUE(out.succeeded);
    auto raw = std::dynamic_pointer_cast<ValueObject>(out.reply);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->value, Value::parse(R"({"code":0,"data":[1,null]})"));
    const auto request = server.lastRequest();
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(Value::parse(request->body), (Value{{"a", 1}}));
    EXPECT_NE(request->header("Content-Type").find("application/json"), std::string::npos);
}

TEST_F(ApiClientTest, ArraysItemsAndDictionariesMapOntoTheClass) {
    answer(R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])");
    auto list = std::dynamic_pointer_cast<ModelList>(post(ModelClass::of<Item>()).reply);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->itemsAs<Item>()[1]->name, "b");

    // A dictionary with an "items" array is treated as a list of those items; "total" beside it
    // has no influence on the result.
    answer(R"({"total":9,"items":[{"id":3,"name":"c"}]})");
    list = std::dynamic_pointer_cast<ModelList>(post(ModelClass::of<Item>()).reply);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->itemsAs<Item>()[0]->id, 3);

    // A dictionary without "items" becomes one Item, not a list.
    answer(R"({"id":4,"name":"d"})");
    auto one = std::dynamic_pointer_cast<Item>(post(ModelClass::of<Item>()).reply);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->id, 4);
}

TEST_F(ApiClientTest, FailuresReachTheFailureBlock) {
    struct Case {
        const char* name;
        std::string body;
        std::string type;
        int status;
    };
    // The last three bodies would map onto Item, so their failure comes from the content type or
    // the status alone. The second is valid JSON but neither a dictionary nor an array.
    for (const Case& c : {Case{"unmappable", R"({"id":"x","name":[1]})", "application/json", 200},
                          Case{"bare text", R"("hello")", "application/json", 200},
                          Case{"html to POST", R"({"id":1})", "text/html", 200},
                          Case{"404", R"({"id":1})", "application/json", 404},
                          Case{"500", R"({"id":1})", "application/json", 500}}) {
        answer(c.body, c.type, c.status);
        const Outcome out = post(ModelClass::of<Item>());
        EXPECT_FALSE(out.succeeded) << c.name;
        // The request did go out in these cases, so the block gets its operation along with the
        // error.
        EXPECT_TRUE(out.hadOperation) << c.name;
        EXPECT_TRUE(out.error) << c.name;
    }
}

TEST_F(ApiClientTest, GetAcceptsWideContentTypesAndQueryParameters) {
    // The same content type makes a POST fail in the test above; GET takes it and still parses the
    // body as JSON.
    answer(R"({"id":5,"name":"e"})", "text/html");
    const Outcome out = get(ModelClass::of<Item>());
    ASSERT_TRUE(out.succeeded);
    EXPECT_EQ(std::dynamic_pointer_cast<Item>(out.reply)->id, 5);
    // The space survives encoding into the URL and decoding on the server, and the parameters do
    // not appear in the body.
    EXPECT_EQ(server.lastRequest()->queryValue("q"), "x y");
    EXPECT_TRUE(server.lastRequest()->body.empty());
}

TEST_F(ApiClientTest, EmptyBodySucceedsWithoutResult) {
    answer("");
    const Outcome out = post(ModelClass::of<Item>());
    EXPECT_TRUE(out.succeeded);
    // Success doesn't promise an object: an empty body arrives as a null reply, which callers must
    // allow for.
    EXPECT_FALSE(out.reply);
}

TEST_F(ApiClientTest, UnwritableParametersFailLaterWithoutOperation) {
    Outcome out;
    // These two bytes are not valid UTF-8 and can't be written as JSON. The client is called
    // directly because the fixture's post() would wait and hide the moment checked next.
    OVBaseApiClient::post(server.url("/r"), Value(std::string("\xff\xfe")), ModelClass(), out.success(),
                          out.failure());
    // The failure is not reported from inside the call; the block runs later, as it would for a
    // request that was sent.
    EXPECT_FALSE(out.done);
    testenv::waitFor([&] { return out.done; });
    EXPECT_FALSE(out.succeeded);
    EXPECT_FALSE(out.hadOperation);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ApiClientTest, SharedClientSettingsAndHeaders) {
    auto client = OVApiClent::sharedClient();
    EXPECT_EQ(client, OVApiClent::sharedClient());
    EXPECT_DOUBLE_EQ(client->requestSerializer()->timeoutInterval(), 10.0);
    // The header is set on the shared client and then shows up on requests sent through
    // OVBaseApiClient.
    OVApiClent::setValue("v1", "X-Test");
    answer(R"({})");
    post(ModelClass());
    EXPECT_EQ(server.lastRequest()->header("X-Test"), "v1");
    // An empty optional removes the header instead of sending an empty value; it also keeps the
    // header out of later tests.
    OVApiClent::setValue(std::nullopt, "X-Test");
    post(ModelClass());
    EXPECT_FALSE(server.lastRequest()->hasHeader("X-Test"));
}

TEST_F(ApiClientTest, HeadAndScriptVerbs) {
    auto client = OVApiClent::sharedClient();
    answer("", "application/json");
    bool headDone = false;
    // A HEAD reply has no body, so its success block gets just the operation.
    client->HEAD(server.url("/r"), Value(), ModelClass(), [&](const Ref<HTTPRequestOperation>& op) { headDone = op != nullptr; },
                 nullptr);
    testenv::waitFor([&] { return headDone; });

    answer(R"({"x":1})", "application/x-javascript");
    Outcome js;
    // A model class is passed on purpose: JSGET must ignore it and hand back the raw value.
    client->JSGET(server.url("/r"), Value(), ModelClass::of<Item>(), js.success(), js.failure());
    testenv::waitFor([&] { return js.done; });
    ASSERT_TRUE(js.succeeded);
    EXPECT_TRUE(std::dynamic_pointer_cast<ValueObject>(js.reply));  // never mapped

    // JSGET refuses plain JSON by its content type, although the body is the same as before.
    answer(R"({"x":1})", "application/json");
    Outcome wrongType;
    client->JSGET(server.url("/r"), Value(), ModelClass(), wrongType.success(), wrongType.failure());
    testenv::waitFor([&] { return wrongType.done; });
    EXPECT_FALSE(wrongType.succeeded);
}

TEST(RestSerializerTest, MapsParsedValues) {
    Ref<NSError> error;
    auto raw = OVRestResponseSerializer::mapParsedValue(Value::array({1}), ModelClass(), &error);
    EXPECT_TRUE(std::dynamic_pointer_cast<ValueObject>(raw));
    // "items" must be an array; with a number there the result is null and the error is filled in.
    auto bad = OVRestResponseSerializer::mapParsedValue(Value{{"items", 5}}, ModelClass::of<Item>(), &error);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(error);
}

// What the serializer maps straight from the reply's text is what it maps
// from the reply's parsed value.
TEST(RestSerializerTest, MapsRepliesAsTheirParsedValues) {
    // Cases where two readers could easily disagree: numbers given as strings and the reverse,
    // null entries, a repeated key, a null or mistyped value, a list with a stray number, negative
    // zero and a leading byte order mark.
    const char* bodies[] = {
        R"({"id": "7", "name": 3})",
        R"([{"id": 1}, null, {"id": 2, "name": "b"}])",
        R"({"items": [{"id": 1}], "items": [{"id": 5}, {"id": 6}]})",
        R"({"items": null})",
        R"({"id": {"x": 1}})",
        R"([{"id": 1}, 5])",
        R"({"id": -0, "name": -0})",
        "\xEF\xBB\xBF{\"id\": 4}",
    };
    const auto serializer = OVRestResponseSerializer::serializerWithModelClass(ModelClass::of<Item>());
    const NSHTTPURLResponse response("http://127.0.0.1/r", 200, HTTPHeaders{{"Content-Type", "application/json"}});
    // Reduces a result to text so that results of different types can be compared. The "list:"
    // prefix keeps a list of one item apart from that item alone, and a null result reads "none".
    const auto described = [](const Ref<NSObject>& object) -> std::string {
        if (const auto item = std::dynamic_pointer_cast<Item>(object)) {
            return ModelMapper::JSONDictionaryFromModel(*item).dump();
        }
        if (const auto list = std::dynamic_pointer_cast<ModelList>(object)) {
            std::string out = "list:";
            for (const auto& item : list->itemsAs<Item>()) out += ModelMapper::JSONDictionaryFromModel(*item).dump();
            return out;
        }
        return object ? "other" : "none";
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        const std::string text = body;
        Ref<NSError> fromReplyError;
        const auto fromReply = serializer->responseObjectForResponse(response, Bytes(text.begin(), text.end()),
                                                                     &fromReplyError);
        const auto parsed = JsonReader::parse(text);
        ASSERT_TRUE(parsed);
        Ref<NSError> fromValueError;
        const auto fromValue =
            OVRestResponseSerializer::mapParsedValue(*parsed, ModelClass::of<Item>(), &fromValueError);
        EXPECT_EQ(described(fromReply), described(fromValue));
        // Both ways must fail or both must succeed; this is settled first because the texts and
        // details of the errors are read only when there are two.
        ASSERT_EQ(bool(fromReplyError), bool(fromValueError));
        if (fromReplyError) {
            EXPECT_EQ(fromReplyError->localizedDescription(), fromValueError->localizedDescription());
            EXPECT_EQ(fromReplyError->userInfo(), fromValueError->userInfo());
        }
    }
}

}  // namespace
