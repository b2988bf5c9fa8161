// Cities, universities and internet bars: null rules, the grade texts and the
// nearby-bars query text.
#include <gtest/gtest.h>

#include <limits>

#include "../../app/community/ModelTestSupport.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportCityModelDataRsp.h"
#include "esports/model/OVEsportCityModelRsp.h"
#include "esports/model/OVEsportNetBarDataRsp.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "esports/model/OVEsportNetBarRsp.h"
#include "esports/model/OVEsportSingleUniversityData.h"
#include "esports/model/OVEsportSingleUniversityRsp.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUniversityModelDataRsp.h"
#include "esports/model/OVEsportUniversityModelRsp.h"
#include "esports/model/OVEsportUserModel.h"

using modeltest::fails;
using modeltest::maps;
using modeltest::runReplyCases;

// Maps sample replies for cities, universities and internet bars, then checks the grade text and
// the nearby-bars query built by the bar model. The mapping cases concentrate on null values,
// whose defaults differ from field to field, and on values that stay raw JSON. A fee of the wrong
// kind fails the whole reply and is reported with its list index in the path. The grade test also
// covers -1, the level that a null in a reply produces.
TEST(PlaceModelTest, RepliesMapWithTheirNullRules) {
    runReplyCases({
        maps<OVEsportCityModelRsp>(
            "cities", R"({"data": {"cities": [{"id": "city01", "name": "临江", "isHot": true, "quanPin": "linjiang",
              "jianPin": "lj"}, {"id": "city05", "isHot": null}]}, "error": 0})",
            [](const OVEsportCityModelRsp& reply) {
                // Both entries are read by index below, so the size is asserted first.
                ASSERT_EQ(reply.data->cities.size(), 2u);
                EXPECT_TRUE(reply.data->cities[0]->isHot);
                EXPECT_EQ(reply.data->cities[0]->jianPin, "lj");
                // A null isHot reads false. The bars further down use the opposite default for
                // isInternetBar, so the two flags cannot share one null rule.
                EXPECT_FALSE(reply.data->cities[1]->isHot);
            }),
        maps<OVEsportUniversityModelRsp>("universities, one without a city", R"({"data": {"universities": [
              {"id": "un01", "name": "临江理工大学", "city": {"id": "city01", "name": "临江"},
               "administrator": [{"id": "u70001", "name": "林一舟"}]},
              {"id": "un04", "name": "北原科技学院", "city": null, "administrator": null}]}})",
                                         [](const OVEsportUniversityModelRsp& reply) {
                                             ASSERT_EQ(reply.data->universities.size(), 2u);
                                             EXPECT_EQ(reply.data->universities[0]->city->name, "临江");
                                             EXPECT_EQ(reply.data->universities[0]->administrator[0]->name, "林一舟");
                                             // A null city leaves an empty reference, whereas the
                                             // null administrator list becomes an empty vector.
                                             // Code that shows a university must test city before
                                             // following it, but can loop over administrator
                                             // directly.
                                             EXPECT_FALSE(reply.data->universities[1]->city);
                                             EXPECT_TRUE(reply.data->universities[1]->administrator.empty());
                                         }),
        maps<OVEsportSingleUniversityRsp>("one university",
                                          R"({"data": {"university": {"id": "un01", "quanPin": "linjiangligongdaxue",
              "administrator": [{"uid": 70001, "avatar": "http://img/a.png", "signature": "上分"}]}}})",
                                          [](const OVEsportSingleUniversityRsp& reply) {
                                              // The university is followed without another test
                                              // below, so its absence must stop the check here.
                                              ASSERT_TRUE(reply.data->university);
                                              EXPECT_EQ(reply.data->university->quanPin, "linjiangligongdaxue");
                                              EXPECT_EQ(reply.data->university->administrator[0]->uid, 70001);
                                          }),
        maps<OVEsportNetBarRsp>("net bars", R"({"data": {"places": [
              {"id": "bar002", "name": "极速网吧", "city": {"id": "city01", "name": "临江"}, "address": "极速网吧路12号",
               "phone": "0731-88001002", "location": [28.19, 112.98], "isInternetBar": true, "level": 0,
               "logo": {"url": "http://img/b.png", "thumb_url": "http://img/b-thumb.png", "width": 200},
               "minFee": null, "maxFee": 8, "service": "包间", "unprofessionalGame": [{"id": "amateur01"}]},
              {"id": "bar004", "isInternetBar": null, "level": null, "minFee": 4, "maxFee": null, "location": null}]}})",
                                [](const OVEsportNetBarRsp& reply) {
                                    ASSERT_EQ(reply.data->places.size(), 2u);
                                    // Binds a reference to the first bar, which stays valid
                                    // because reply owns it for the length of the check.
                                    const auto& bar = *reply.data->places[0];
                                    EXPECT_EQ(bar.city->name, "临江");
                                    // location stays a raw JSON value, so its elements are
                                    // converted on reading. The order is the server's: 28.19, the
                                    // latitude, comes first and 112.98, the longitude, second.
                                    EXPECT_DOUBLE_EQ(bar.location[0].get<double>(), 28.19);
                                    EXPECT_DOUBLE_EQ(bar.location[1].get<double>(), 112.98);
                                    EXPECT_TRUE(bar.isInternetBar);
                                    // A level of 0 in the reply is kept as 0, while the second
                                    // bar's null becomes -1, so a known level 0 and an unknown one
                                    // can be told apart.
                                    EXPECT_EQ(bar.level, 0);
                                    // A null fee reads 0, so after mapping it looks the same as a
                                    // fee of 0. The other fee of this bar, 8, is unaffected.
                                    EXPECT_EQ(bar.minFee, 0);
                                    EXPECT_EQ(bar.maxFee, 8);
                                    // logo is also raw JSON. value() falls back to the empty text
                                    // if the key is absent, so a missing thumb_url shows up as a
                                    // failed comparison and not as an exception.
                                    EXPECT_EQ(bar.logo.value("thumb_url", ""), "http://img/b-thumb.png");
                                    EXPECT_EQ(bar.unprofessionalGame.size(), 1u);
                                    const auto& unknown = *reply.data->places[1];
                                    EXPECT_TRUE(unknown.isInternetBar) << "null reads as YES";
                                    EXPECT_EQ(unknown.level, -1);
                                    EXPECT_EQ(unknown.maxFee, 0);
                                    // A null location is kept as a JSON null and not turned into
                                    // an empty list. Code that wants coordinates has to check for
                                    // null before indexing.
                                    EXPECT_TRUE(unknown.location.is_null());
                                }),
        fails<OVEsportNetBarRsp>("a fee that is a list", R"({"data": {"places": [{"minFee": []}]}})",
                                 "data.places.0.minFee"),
    });
}

TEST(PlaceModelTest, GradeTexts) {
    // Only 2 and 1 have texts of their own here. 0, the out-of-range 3 and the -1 of a null level
    // share one fallback text, so a bar of unknown level still gets a label.
    const std::vector<std::pair<std::int64_t, const char*>> cases = {
        {2, "连锁网咖"}, {1, "普通网咖"}, {0, "普通网吧"}, {3, "普通网吧"}, {-1, "普通网吧"},
    };
    // The level is streamed into the failure message, because several rows share a text and the
    // text alone would not tell which row failed.
    for (const auto& [level, text] : cases) EXPECT_EQ(OVEsportNetBarModel::getLevelNameWithLevel(level), text) << level;
}

TEST(PlaceModelTest, NearbyQueryCarriesTheFlagPositionRangeAndPage) {
    // The largest float, held in a double, stands for a range without a practical limit. The
    // conversion is exact, which is why the expected text can list all 39 digits.
    const double range = std::numeric_limits<float>::max();
    // Arguments run city, flag, latitude, longitude, range, offset, limit. Here offset 20 and
    // limit 10 differ, so swapping the two would show.
    const auto withFlag = OVEsportNetBarModel::getQueryStringWithCityId("city01", true, 28.2, 112.9, range, 20, 10);
    // Numbers are expected in fixed notation with six decimals: 28.2 becomes 28.200000, and the
    // range is spelled out in full. Exponent notation would fail this check.
    EXPECT_NE(withFlag.find(R"({ places( city:"city01" isInternetBar:true latitude:28.200000 longitude:112.900000)"
                            " range:340282346638528859811704183484516925440.000000 offset:20 limit:10 ){"),
              std::string::npos)
        << withFlag;
    const auto withoutFlag = OVEsportNetBarModel::getQueryStringWithCityId("city01", false, 0, 0, range, 0, 10);
    // A false flag and zero coordinates are still written. Position 0, 0 is therefore sent as a
    // real position and not treated as a missing one.
    EXPECT_NE(withoutFlag.find("isInternetBar:false latitude:0.000000 longitude:0.000000"), std::string::npos);
    const auto quoted = OVEsportNetBarModel::getQueryStringWithCityId("a\"b", true, 0, 0, range, 0, 10);
    // The city id a"b must arrive as a\"b, so that its quote does not close the literal.
    EXPECT_NE(quoted.find(R"(city:"a\"b")"), std::string::npos);
}
