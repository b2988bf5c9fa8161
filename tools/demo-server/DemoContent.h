#pragma once
// The demo backend's invented content: players, boards, news items and the
// launch advertisement, all drawn from a seed so that a run is repeatable,
// with dates around the day the content is made for.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>


namespace demo {

// The first item of the news channel ("133599"): a picture article without a page address.
inline constexpr const char* kDemoPictureArticleTitle = "图文回顾：星陨杯决赛之夜";

struct DemoNewsItem {
    std::string id;
    std::string title;
    std::string lead;
    std::string date;         // "yyyy-MM-dd HH:mm:ss", local time
    std::string picturePath;  // on the image host
    // A picture article: its body (paragraph texts) and the pictures between
    // them. Such an item has no page address; its HTML body is the article.
    std::vector<std::string> bodyParagraphs;
    std::vector<std::string> bodyPicturePaths;
};

struct DemoLiveRoom {
    std::string id;
    std::string title;
    std::string host;
    std::string picturePath;  // on the image host
    double begin = 0;         // seconds since 1970
};

struct DemoPlayer {
    std::int64_t uid = 0;
    std::string name;
    std::string avatarPath;  // on the image host
};

class DemoContent {
public:
    // `now`: seconds since 1970; dates fall on that day and the days before.
    DemoContent(std::uint32_t seed, double now);

    std::uint32_t seed() const { return seed_; }

    // The launch advertisement: one item whose picture is a full-screen poster.
    const DemoNewsItem& advertisement() const { return advertisement_; }
    // News of every other channel, newest first.
    const std::vector<DemoNewsItem>& news() const { return news_; }
    // The items of one news-search channel: the news tab's list channels and
    // the recommend carousel's advertisements have their own; any other
    // channel reads news().
    const std::vector<DemoNewsItem>& newsOfChannel(const std::string& code) const;
    // The channels that have items of their own.
    std::vector<std::string> newsChannels() const;
    const std::vector<DemoPlayer>& players() const { return players_; }
    // The live rooms of the two outside platforms.
    const std::vector<DemoLiveRoom>& pluRooms() const { return pluRooms_; }
    const std::vector<DemoLiveRoom>& douyuRooms() const { return douyuRooms_; }
    const std::vector<std::string>& boards() const { return boards_; }
    // Where a team logo of the league server's rankings lies on the image host.
    static std::string teamLogoPath(std::int64_t logoId) { return "/team/" + std::to_string(logoId) + ".png"; }
    // "yyyy-MM-dd HH:mm:ss" in the players' zone (UTC+8), as news items are dated.
    static std::string dateText(double when);
    // The title of a level, as the rules page bundled with the app lists them.
    static std::string rankTitle(std::int64_t level);

    // The player an account's seat stands for (stable per seat): the server
    // gives seats only to accounts whose sign-in it checked.
    const DemoPlayer& playerForAccount(const std::string& seat) const;

    // Every picture path the content names, for the image host.
    std::vector<std::string> picturePaths() const;

private:
    std::uint32_t next();
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from[next() % from.size()];
    }

    std::uint32_t seed_;
    std::uint32_t state_;
    DemoNewsItem advertisement_;
    std::vector<DemoNewsItem> news_;
    std::vector<std::pair<std::string, std::vector<DemoNewsItem>>> channels_;
    std::vector<DemoPlayer> players_;
    std::vector<DemoLiveRoom> pluRooms_;
    std::vector<DemoLiveRoom> douyuRooms_;
    std::vector<std::string> boards_;
};

}  // namespace demo
