// The demo content is the same for the same seed and day, and its pictures
// are real PNGs of the asked size; the command line of the executable.
#include <gtest/gtest.h>

#include <set>

#include "core/Bytes.h"
#include "demo-server/DemoContent.h"
#include "demo-server/DemoPicture.h"
#include "demo-server/DemoServerOptions.h"
#include "uikit/UIImage.h"

namespace {

// This instant is midnight UTC, so the calendar date is the same in UTC and eight hours ahead of
// it. The date strings expected further down, 2026-12-14 and 2026-12-11, are tied to it and must
// move with it.
constexpr double kContentTestDay = 1797206400;  // 2026-12-14 08:00 in the content's time zone

// Flattens the generated texts into one list in a fixed order, so a single comparison notices
// changed wording as well as changed order. Ids, dates, pictures and the channel lists are not
// compared through it.
std::vector<std::string> titles(const demo::DemoContent& content) {
    std::vector<std::string> out{content.advertisement().title};
    for (const auto& item : content.news()) out.push_back(item.title);
    for (const auto& player : content.players()) out.push_back(player.name);
    return out;
}

TEST(DemoContentTest, TheSameSeedAndDayGiveTheSameContentAnotherSeedOther) {
    // Two separate objects are built, so state carried over from the first construction to the
    // second would show as a difference.
    EXPECT_EQ(titles(demo::DemoContent(5, kContentTestDay)), titles(demo::DemoContent(5, kContentTestDay)));
    // One differing entry is enough here; the two seeds may still share some titles or names.
    EXPECT_NE(titles(demo::DemoContent(5, kContentTestDay)), titles(demo::DemoContent(6, kContentTestDay)));
}

// Dates are compared as text, which gives time order as long as they are written year first with
// padded fields.
TEST(DemoContentTest, NewsIsDatedOnTheDayAndBeforeNewestFirstWithDistinctIds) {
    demo::DemoContent content(3, kContentTestDay);
    EXPECT_EQ(content.advertisement().date.substr(0, 10), "2026-12-14");
    std::set<std::string> ids;
    std::string previous = content.advertisement().date;
    for (const auto& item : content.news()) {
        // The walk starts from the advertisement's date, so the first item must already be older
        // than the advertisement. The strict comparison also refuses two neighbours with the same
        // date.
        EXPECT_LT(item.date, previous);
        // The bound is a bare date and so a prefix of a timestamp on that day. The longer text
        // sorts after it, so the whole of the third day back is accepted.
        EXPECT_GE(item.date, "2026-12-11");
        previous = item.date;
        ids.insert(item.id);
    }
    EXPECT_EQ(ids.size(), content.news().size());
}

TEST(DemoContentTest, EveryNewsListChannelHasTwoPagesOfItsOwn) {
    demo::DemoContent content(3, kContentTestDay);
    std::set<std::string> ids;
    for (const char* code : {"133600", "133603", "133602", "133599"}) {
        const auto& items = content.newsOfChannel(code);
        EXPECT_EQ(items.size(), 24u) << code;
        for (const auto& item : items) ids.insert(item.id);
    }
    // The set drops repeats: a single id shared within a channel or between two would leave 95
    // instead of 96.
    EXPECT_EQ(ids.size(), 4 * 24u) << "ids are unique across channels";
    EXPECT_EQ(content.newsOfChannel("135358").size(), 3u) << "the recommend carousel";
    // The addresses are compared, not the items: an unknown channel must hand out the very list
    // that news() returns, and an equal copy would fail.
    EXPECT_EQ(&content.newsOfChannel("9001"), &content.news()) << "other channels read the common news";
}

TEST(DemoContentTest, AnAccountSeatAlwaysStandsForTheSamePlayer) {
    demo::DemoContent content(3, kContentTestDay);
    EXPECT_EQ(content.playerForAccount("a").uid, content.playerForAccount("a").uid);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 64; ++i) seen.insert(content.playerForAccount("open-" + std::to_string(i)).uid);
    // Accounts may share a player, so this asks only that 64 accounts do not all land on one.
    EXPECT_GT(seen.size(), 1u);
    std::set<std::string> paths;
    for (const auto& path : content.picturePaths()) paths.insert(path);
    std::size_t channelItems = 0;
    for (const auto& code : content.newsChannels()) {
        // Each channel item counts once for its own picture and once more for each picture in its
        // body.
        for (const auto& item : content.newsOfChannel(code)) channelItems += 1 + item.bodyPicturePaths.size();
    }
    // The leading 1 is the advertisement's picture. A path used twice shrinks the set below this
    // sum, and a new kind of picture in picturePaths() needs a term of its own here.
    EXPECT_EQ(paths.size(), 1 + content.news().size() + content.players().size() + channelItems +
                                content.pluRooms().size() + content.douyuRooms().size())
        << "every picture has a path of its own";
}

struct PictureCase {
    int width, height;
    const char* caption;
    bool drawn;
};

class DemoPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(DemoPictureTest, DrawsAPngOfTheSizeOrNothing) {
    const auto& c = GetParam();
    const std::string png = demo::DemoPicture::png(c.width, c.height, 42, c.caption);
    if (!c.drawn) {
        // A refused size is reported as an empty string, so there is nothing to decode and the
        // case ends here.
        EXPECT_TRUE(png.empty());
        return;
    }
    auto image = UIImage::imageWithData(Bytes(png.begin(), png.end()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), c.width);
    EXPECT_EQ(image->pixelHeight(), c.height);
    // A second drawing must match byte for byte, so nothing that varies between calls, such as a
    // time, may enter the file.
    EXPECT_EQ(png, demo::DemoPicture::png(c.width, c.height, 42, c.caption));
}

// The tall case is refused for its side and not its area: 10 x 5000 is 50,000 pixels, while the
// accepted 750 x 1334 has 1,000,500. An empty caption is valid.
INSTANTIATE_TEST_SUITE_P(Sizes, DemoPictureTest,
                         ::testing::Values(PictureCase{750, 1334, "「星陨杯」今晚开战", true},
                                           PictureCase{160, 160, "云", true}, PictureCase{1, 1, "", true},
                                           PictureCase{0, 10, "x", false}, PictureCase{10, 5000, "x", false}));

TEST(DemoPictureTest, AnotherSeedGivesOtherColours) {
    // With no caption in either picture, the seed is the only input that differs.
    EXPECT_NE(demo::DemoPicture::png(40, 40, 1, ""), demo::DemoPicture::png(40, 40, 2, ""));
}

// errorPart is a fragment of the expected message and is read only for invalid lines, which is why
// the valid rows leave it empty.
struct OptionsCase {
    std::vector<std::string> arguments;
    bool valid;
    const char* errorPart;
};

class DemoServerOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DemoServerOptionsTest, ParsesOrNamesTheFault) {
    std::string error;
    auto options = demo::DemoServerOptions::parse(GetParam().arguments, &error);
    EXPECT_EQ(options.has_value(), GetParam().valid) << error;
    if (!GetParam().valid) {
        EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    }
}

// The seed rows sit on both sides of the 32-bit limit: 4294967295 passes and 4294967296 does not.
// Forms that strtoul would let through, such as a leading space, a sign or trailing letters, must
// be refused. Port 0 is valid for a named port but not for the chat port.
INSTANTIATE_TEST_SUITE_P(
    Lines, DemoServerOptionsTest,
    ::testing::Values(OptionsCase{{}, true, ""},
                      OptionsCase{{"--port", "news=0", "--port", "community=18081", "--port-file", "p.json",
                                   "--seed", "4294967295", "--deployment", "d.json"},
                                  true, ""},
                      OptionsCase{{"--port", "mail=1"}, false, "NAME=PORT"},
                      OptionsCase{{"--port", "news"}, false, "NAME=PORT"},
                      OptionsCase{{"--port", "news=65536"}, false, "0 to 65535"},
                      OptionsCase{{"--port", "news=-1"}, false, "0 to 65535"},
                      OptionsCase{{"--seed", "4294967296"}, false, "--seed"},
                      OptionsCase{{"--seed", "3abc"}, false, "--seed"},
                      OptionsCase{{"--seed", ""}, false, "--seed"},
                      OptionsCase{{"--seed", "-1"}, false, "--seed"},
                      OptionsCase{{"--seed", " 3"}, false, "--seed"},
                      OptionsCase{{"--seed", "+3"}, false, "--seed"},
                      OptionsCase{{"--chat-port", "0"}, false, "1 to 65535"},
                      OptionsCase{{"--chat-port", "99999999999999999999"}, false, "1 to 65535"},
                      OptionsCase{{"--port", "news=80x"}, false, "0 to 65535"},
                      OptionsCase{{"--port-file"}, false, "needs a value"},
                      OptionsCase{{"--state-folder", "demo-state"}, true, ""},
                      OptionsCase{{"--state-folder", ""}, false, "needs a folder name"},
                      OptionsCase{{"--service-zone", "GMT-03:30", "--clock-file", "device-clock"}, true, ""},
                      OptionsCase{{"--service-zone", "Mars/Olympus"}, false, "--service-zone takes a zone name"},
                      OptionsCase{{"--clock-file", ""}, false, "needs a file name"},
                      OptionsCase{{"--verbose"}, false, "unknown option"}));

TEST(DemoServerOptionsTest, KeepsWhatItWasGiven) {
    std::string error;
    auto options = demo::DemoServerOptions::parse(
        {"--port", "images=18089", "--seed", "9", "--port-file", "x.json", "--state-folder", "kept", "--service-zone",
         "Asia/Shanghai", "--clock-file", "device-clock"},
        &error);
    // Stops the test on a failed parse, since the lines below dereference the optional.
    ASSERT_TRUE(options);
    EXPECT_EQ(options->ports.at("images"), 18089);
    EXPECT_EQ(options->seed, 9u);
    EXPECT_EQ(options->portFile, "x.json");
    EXPECT_EQ(options->stateFolder, "kept");
    EXPECT_EQ(options->serviceZone, "Asia/Shanghai");
    EXPECT_EQ(options->clockFile, "device-clock");
    // No deployment was given on this line, so the value must come from a default.
    EXPECT_FALSE(options->deployment.empty());
}

}  // namespace
