// Query pairs, their encoding, the "sn" signature, the picked place's texts
// and the map-datum conversions.
#include <gtest/gtest.h>

#include "community/editor/CodingQueryStringPair.h"
#include "community/editor/LocationHelper.h"
#include "community/editor/TweetSendCreateLocation.h"
#include "community/editor/TweetSendLocationRequest.h"
#include "community/editor/TweetSendLocationResponse.h"
#include "foundation/Crypto.h"
#include "6_util/NSString+Common.h"

namespace {

// Encodes each pair but keeps the order in which they were produced, so the tests can check the
// sorting as well as the text.
std::vector<std::string> encodedPairs(const Value& dictionary) {
    std::vector<std::string> out;
    for (const auto& pair : CodingQueryStringPair::queryPairsFromDictionary(dictionary))
        out.push_back(pair->URLEncodedStringValue());
    return out;
}

// A list repeats its key once per element, and a nested dictionary puts the inner key in brackets.
// Those brackets stay plain while the ones inside a value are escaped, as in nest[c]=%5Bv%5D. The
// null entry "n" leaves no trace.
TEST(PlaceSigning, PairsSortKeysSkipNullsAndFlattenNesting) {
    const Value dictionary{{"b", 2}, {"a", "x y"}, {"n", nullptr}, {"list", {1, "k&v"}},
                           {"nest", {{"z", 1}, {"c", "[v]"}}}};
    EXPECT_EQ(encodedPairs(dictionary),
              (std::vector<std::string>{"a=x%20y", "b=2", "list=1", "list=k%26v", "nest[c]=%5Bv%5D", "nest[z]=1"}));
}

TEST(PlaceSigning, ValueEncodingEscapesEveryReservedCharacter) {
    EXPECT_EQ(CodingQueryStringPair("k", ":/?&=;+!@#$()',*").URLEncodedStringValue(),
              "k=%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A");
    EXPECT_EQ(CodingQueryStringPair("k", "深").URLEncodedStringValue(), "k=%E6%B7%B1");
    // A pair built directly with a null value is reduced to its encoded key, with no equals sign.
    // A dictionary drops nulls before they get this far.
    EXPECT_EQ(CodingQueryStringPair("a b", nullptr).URLEncodedStringValue(), "a%20b");
    EXPECT_EQ(CodingQueryStringPair("k", "-_.~").URLEncodedStringValue(), "k=-_.~");
}

// Both dictionaries hold the same entries written in a different order. The path is part of the
// signed text, so /p and /q must differ even with equal parameters.
TEST(PlaceSigning, SignatureIsIndependentOfKeyOrder) {
    const Value one{{"ak", "K"}, {"query", "a&b"}, {"page_num", 0}};
    const Value two{{"page_num", 0}, {"query", "a&b"}, {"ak", "K"}};
    EXPECT_EQ(CodingQueryStringPair::buildLocationSign("/p", one), CodingQueryStringPair::buildLocationSign("/p", two));
    EXPECT_NE(CodingQueryStringPair::buildLocationSign("/p", one), CodingQueryStringPair::buildLocationSign("/q", one));
}

TEST(PlaceSigning, AmpersandInsideAValueIsEncodedTwice) {
    const Value params{{"ak", "K"}, {"query", "a&b"}};
    // The signed text: pairs encoded, then the whole text encoded again.
    const std::string signedText = "%2Fp%3Fak%3DK%26query%3Da%2526b";
    // The ampersand of the value becomes %26 in its pair, and the second pass turns that percent
    // sign into %25, giving %2526. The ampersand that separates pairs is encoded once, as %26.
    EXPECT_EQ(NSString_Common::URLEncoding("/p?ak=K&query=a%26b"), signedText);
    EXPECT_EQ(CodingQueryStringPair::buildLocationSign("/p", params), Crypto::md5Hex(signedText));
}

TEST(PlaceSigning, PlaceSearchParametersAreSignedWithoutTheirSignature) {
    TweetSendLocationRequest request;
    request.ak = "K";
    request.lat = "22.1";
    request.lng = "114.2";
    auto params = request.toParams();
    // This search puts latitude before longitude.
    EXPECT_EQ(params["location"], "22.1,114.2");
    EXPECT_EQ(params["page_size"], 20);
    EXPECT_EQ(params["radius"], 2000);
    EXPECT_EQ(params["scope"], "1");
    EXPECT_EQ(params["output"], "json");
    // An unset tag is left out altogether, so it does not enter the signature either.
    EXPECT_FALSE(params.contains("tag"));
    const auto sn = params["sn"].get<std::string>();
    // The signature covers the other parameters, so it has to be taken out before the same value
    // can be computed again.
    params.erase("sn");
    EXPECT_EQ(sn, CodingQueryStringPair::buildLocationSign("/place/v2/search", params));
}

TEST(PlaceSigning, CustomSearchFilterNamesTheUser) {
    TweetSendCreateLocation request;
    request.user_id = 1234;
    request.latitude = "22.5";
    request.longitude = "114.0";
    const auto params = request.toSearchParams();
    EXPECT_EQ(params["filter"], "user_id:[1234]");
    // Longitude comes first here, the reverse of the place search above; swapping the two would
    // move the position.
    EXPECT_EQ(params["location"], "114.0,22.5");
    // An empty keyword is still sent as "q", under a different name from the place search's
    // "query".
    EXPECT_EQ(params["q"], "");
    EXPECT_EQ(params["coord_type"], "3");
    EXPECT_FALSE(params.contains("query"));
    // The signature's second encoding also reaches the filter: [ becomes %5B and then %255B.
    EXPECT_NE(NSString_Common::URLEncoding("filter=user_id%3A%5B1234%5D").find("%253A%255B1234%255D"),
              std::string::npos);
}

TEST(PlaceSigning, CreationNeedsTitleAddressAndPosition) {
    TweetSendCreateLocation request;
    // The result is optional and stays empty until the required values are there. Title and
    // address alone are not enough; adding the position completes them.
    EXPECT_FALSE(request.toCreateParams());
    request.title = "T";
    request.address = "A";
    EXPECT_FALSE(request.toCreateParams());
    request.latitude = "1.000000";
    request.longitude = "2.000000";
    const auto params = request.toCreateParams();
    ASSERT_TRUE(params);
    EXPECT_EQ(params->size(), 10u);  // nine values and "sn"
}

TEST(PickedPlace, DisplayTextCutsTheCitySuffixWithoutChangingTheStoredCity) {
    struct Case {
        const char* city;
        const char* title;
        const char* shown;
    };
    // The city is cut at its first 市, so 上海市浦东 shows as 上海. A city of just 市 leaves nothing, and
    // then the separator goes too and X stands alone. The separator appears only when both parts
    // have text.
    for (auto c : {Case{"深圳市", "世界之窗", "深圳 · 世界之窗"}, Case{"北京", "", "北京"}, Case{"", "", ""},
                   Case{"", "山顶公园", "山顶公园"}, Case{"市", "X", "X"}, Case{"上海市浦东", "", "上海"}}) {
        TweetSendLocationResponse place;
        place.cityName = c.city;
        place.title = c.title;
        EXPECT_EQ(place.displayLocaiton(), c.shown) << c.city << "/" << c.title;
        EXPECT_EQ(place.displayLocaiton(), c.shown);  // the same on a second read
        EXPECT_EQ(place.cityName, c.city);
    }
}

// Reading an empty address builds one from city and region and keeps it, so a later change of city
// has no effect on it. An address that was set is returned as given.
TEST(PickedPlace, EmptyAddressBecomesCityAndRegion) {
    TweetSendLocationResponse place;
    place.cityName = "深圳市";
    place.region = "南山区";
    EXPECT_EQ(place.address(), "深圳市,南山区");
    place.cityName = "广州市";
    EXPECT_EQ(place.address(), "深圳市,南山区");  // stored on first read
    TweetSendLocationResponse given;
    given.setAddress("科技园");
    EXPECT_EQ(given.address(), "科技园");
}

TEST(MapDatum, GcjToBdAndBack) {
    const auto bd = LocationHelper::ggToBDEncrypt({39.9, 116.4});
    // The shift is 0.006106 degrees of latitude and 0.006457 of longitude; the tolerance of 5e-7
    // compares it to six decimals.
    EXPECT_NEAR(bd.latitude, 39.906106, 5e-7);
    EXPECT_NEAR(bd.longitude, 116.406457, 5e-7);
    const auto back = LocationHelper::bdToGGEncrypt(bd);
    EXPECT_NEAR(back.latitude, 39.9, 1e-7);  // about a centimetre
    EXPECT_NEAR(back.longitude, 116.4, 1e-7);
}

}  // namespace
