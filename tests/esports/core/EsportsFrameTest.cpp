// The frame against the esports fake: one document there and back.
#include "EsportsFakeTest.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

namespace {

using esportstest::EsportsFakeTest;

// Follows one query from OVEsportGraphQL::post to the fake and back, checking both ends: the raw
// reply the success block gets and the single request the fake recorded.
class EsportsFrameTest : public EsportsFakeTest {};

TEST_F(EsportsFrameTest, ADocumentReachesTheFakeAndItsRawReplyComesBack) {
    Ref<NSObject> reply;
    Ref<NSError> error;
    OVEsportGraphQL::post(
        OVMatchApiClient::kConfiguresQuery,
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) { reply = object; },
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>& failure) { error = failure; });
    // Both blocks write to locals captured by reference, so the exchange has to finish here,
    // before those locals are read.
    testenv::settle();

    ASSERT_FALSE(error) << error->localizedDescription();
    // If neither block ran, error is null as well and the check above passes; the cast of the null
    // reply then stops the test here.
    auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->value["error"], 0);
    EXPECT_EQ(raw->value["data"]["configures"][0]["key"], "money_store_is_open");
    const Value seen = requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["listener"], "main");
    EXPECT_EQ(seen[0]["valid"], true);
    EXPECT_EQ(seen[0]["document"], OVMatchApiClient::kConfiguresQuery);
}

}  // namespace
