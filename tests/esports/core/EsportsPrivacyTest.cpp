// Other players' private data stays with them: the app's selections for other
// players ask for none of it, and the fake answers it to nobody but its owner,
// in the profile and in every list, with a token and without.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cmath>
#include <set>

#include "EsportsFakeTest.h"
#include "community/OVPostApiData.h"
#include "core/JsonReader.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "support/servers/LoopbackPort.h"

namespace {

using esportstest::EsportsFakeTest;

// Every private field of a player: the token, e-mail, phone, IM number,
// birthday, ID-card pictures, ID number, legal name, student card, open id
// and exact position.
const char* const kPrivateFields[] = {"token",    "email",   "telephone", "zk",      "birthday",
                                      "AIDCard",  "BIDCard", "IDNumber",  "realName", "stuCard",
                                      "openid",   "longitude", "latitude"};

std::string privacyAllFields() {
    std::string fields = "uid,name,location";
    for (const char* field : kPrivateFields) fields += std::string(",") + field;
    return "{" + fields + "}";
}

// The field names a selection asks for, at any depth.
std::set<std::string> privacySelectedNames(const std::string& selection) {
    std::set<std::string> names;
    std::string word;
    for (char c : selection + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else {
            if (!word.empty()) names.insert(word);
            word.clear();
        }
    }
    return names;
}

TEST(EsportsPrivacySelections, OtherPlayersSelectionsAskForNoPrivateField) {
    const std::pair<const char*, std::string> selections[] = {
        {"another player's profile", OVEsportUserModel::publicProfileSelection()},
        {"player lists (nearby, members, search)", OVEsportUserModel::playerListSelection()},
        {"enrolled players", OVEsportMatchJoinUserModel::getJoinUserJsonParamWithMatchId("m", 0, 20)},
    };
    for (const auto& [name, selection] : selections) {
        const auto names = privacySelectedNames(selection);
        for (const char* field : kPrivateFields) EXPECT_EQ(names.count(field), 0u) << name << ": " << field;
        if (std::string(name) != "another player's profile") { EXPECT_EQ(names.count("location"), 1u) << name; }
    }
    // The own profile still asks for them.
    const auto own = privacySelectedNames(OVEsportUserModel::fullProfileSelection());
    for (const char* field : {"realName", "stuCard", "openid", "longitude", "latitude", "telephone", "IDNumber"}) {
        EXPECT_EQ(own.count(field), 1u) << field;
    }
}

class EsportsPrivacyTest : public EsportsFakeTest {
protected:
    Value graphQL(const std::string& document) {
        httplib::Client client(testsupport::kLoopbackHost, fake().port());
        client.set_read_timeout(10);
        const auto reply = client.Post("/api/graphql", Value{{"query", document}}.dump(), "application/json");
        if (!reply || reply->status != 200) return Value();
        return JsonReader::parse(reply->body).value_or(Value());
    }
    // Every player object in a reply (objects with a "uid" and a "name").
    static void collectPlayers(const Value& value, std::vector<Value>& out) {
        if (value.is_object()) {
            if (value.contains("uid") && value.contains("name")) out.push_back(value);
            for (const auto& [key, child] : value.items()) collectPlayers(child, out);
        } else if (value.is_array()) {
            for (const auto& child : value) collectPlayers(child, out);
        }
    }
};

TEST_F(EsportsPrivacyTest, TheFakeAnswersPrivateFieldsOnlyToTheirOwner) {
    ASSERT_TRUE(signIn(91001));
    const std::string token = *OVPostApiData::sharedInstance()->esportToken();
    const std::string all = privacyAllFields();
    const std::string viewer = "viewer: user(token:\"" + token + "\") {uid} ";
    const std::string lists[] = {
        "other: user(token:\"" + token + "\", uid:91002) " + all,
        "search: users(key:\"\", offset:0, limit:200) " + all,
        "nearby: users(cityId:\"c-lanzhou\", offset:0, limit:200, latitude:36.1, longitude:103.8, range:1e9) " + all,
        "members: users(universityId:\"un01\", offset:0, limit:200, latitude:36.1, longitude:103.8) " + all,
        "accounts: usersOfGame(key:\"\", offset:0, limit:200) {user " + all + "}",
        "honours: gloryUsers(uid:91002, offset:0, limit:20) {user " + all + "}",
        "enrolled: attendUnprofessionalGameUsers(id:\"amateur01\", offset:0, limit:200) {user " + all + "}",
    };
    int others = 0;
    for (const auto& list : lists) {
        // Without a token and beside a signed-in viewer.
        for (const std::string& document : {"{" + list + "}", "{" + viewer + list + "}"}) {
            const Value reply = graphQL(document);
            ASSERT_TRUE(reply.is_object()) << document;
            std::vector<Value> players;
            collectPlayers(reply["data"], players);
            for (const Value& player : players) {
                if (player["uid"] == 91001) continue;  // the viewer's own row
                ++others;
                for (const char* field : kPrivateFields) {
                    EXPECT_TRUE(!player.contains(field) || player[field].is_null())
                        << list << ": " << field << " of " << player.dump();
                }
                // The position shown is coarse: two decimals at most.
                for (const Value& degree : player.value("location", Value::array())) {
                    if (degree.is_number()) { EXPECT_NEAR(degree.get<double>() * 100, std::round(degree.get<double>() * 100), 1e-6); }
                }
            }
        }
    }
    EXPECT_GT(others, 20);
    // The owner reads his own.
    const Value own = graphQL("{user(token:\"" + token + "\") " + all + "}");
    for (const char* field : {"realName", "openid", "longitude", "latitude", "telephone", "IDNumber", "birthday"}) {
        EXPECT_FALSE(own["data"]["user"][field].is_null()) << field;
    }
    // Another player's profile without a token: refused, nothing of it.
    const Value refused = graphQL("{user(uid:91002) " + all + "}");
    EXPECT_EQ(refused.value("error", 0), 401);
    EXPECT_TRUE(refused["data"]["user"].is_null());
}

}  // namespace
