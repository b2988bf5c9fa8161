/*
 * Serves list, clock, room and page replies of two live-stream platforms from one loopback server,
 * out of room lists that a test sets. The constructor registers the fixed routes, and the two room
 * setters add the routes that depend on a room id. A DouYu client first reads the clock, then
 * sends that time back in a signed list query, which is checked against the current clock and
 * suffix. The list and clock handlers and the setters share their state under one mutex, so a test
 * can change rooms or clock while the server is answering.
 */
#include "support/fakes/FakeLivePlatforms.h"

#include <algorithm>

#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/WholeNumber.h"

namespace testsupport {

namespace {

// Bounds the number to 0 through the largest int, so a negative index never reaches the list
// loops; text that gives no value yields the fallback.
int fakeLiveNumberOr(const std::string& text, int fallback) {
    return str::wholeNumber<int>(text, 0, std::numeric_limits<int>::max()).value_or(fallback);
}

}  // namespace

// The handlers capture this, so the object has to stay where it was built. The server is the last
// member, so it is built after the state its handlers read and destroyed before it.
FakeLivePlatforms::FakeLivePlatforms(std::string signSuffix, int port)
    : signSuffix_(std::move(signSuffix)), server_(port) {
    server_.handle("GET", "/kel/streams", [this](const RecordedRequest& r) { return pluList(r); });
    server_.handle("GET", "/api/v1/timestamp", [this](const RecordedRequest&) { return douyuClock(); });
    server_.handle("GET", "/api/RoomApi/customLive/kel", [this](const RecordedRequest& r) { return douyuList(r); });
}

void FakeLivePlatforms::setPluRooms(std::vector<FakeLiveRoom> rooms) {
    // Ids and hosts are copied out under the lock and the routes registered after it is released,
    // so handle() is not called while holding the mutex that the list handlers take.
    std::vector<std::pair<std::string, std::string>> pages;
    {
        std::lock_guard lock(mutex_);
        plu_ = std::move(rooms);
        for (const auto& room : plu_) pages.emplace_back(room.id, room.host);
    }
    // The room addresses of the list are desktop pages; the app opens their mobile page.
    for (const auto& [id, host] : pages) {
        // The init captures copy both strings: the handler outlives the local vector, and C++17
        // does not let a lambda capture structured bindings by plain name.
        server_.handle("GET", "/m/" + id + "/px", [id = id, host = host](const RecordedRequest& r) {
            // Both parameters must match. Otherwise the page still comes with status 200, but its
            // paragraph asks to be opened in the app, so a test tells the cases apart by the text.
            const bool fromApp = r.queryValue("game") == "58" && r.queryValue("from") == "cangqiongapp";
            return CannedReply{200, "text/html; charset=utf-8",
                               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + host +
                                   "的直播间</title></head><body><h1>" + host + "的直播间</h1><p>" +
                                   (fromApp ? "手机观看：房间 " + id : "请在应用内打开") + "</p></body></html>",
                               0,
                               {}};
        });
    }
}

void FakeLivePlatforms::setDouyuRooms(std::vector<FakeLiveRoom> rooms) {
    std::vector<std::string> ids;
    {
        std::lock_guard lock(mutex_);
        douyu_ = std::move(rooms);
        for (const auto& room : douyu_) ids.push_back(room.id);
    }
    // The server routes whole paths: one route per room.
    for (const auto& id : ids) {
        // Room information is computed for each request, while the two pages below are fixed text
        // and can be stored as ready replies.
        server_.handle("GET", "/api/v1/room/" + id, [this](const RecordedRequest& r) { return douyuRoom(r); });
        server_.reply("GET", "/kelroom/" + id,
                      CannedReply{200, "text/html; charset=utf-8",
                                  "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>直播间 " + id +
                                      "</title></head><body><h1>直播间 " + id + "</h1><p><a href=\"/kelroom/" + id +
                                      "/about\">主播简介</a></p></body></html>",
                                  0,
                                  {}});
        server_.reply("GET", "/kelroom/" + id + "/about",
                      CannedReply{200, "text/html; charset=utf-8",
                                  "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>主播简介</title></head>"
                                  "<body><p>每晚八点开播，主打打野教学。</p></body></html>",
                                  0,
                                  {}});
    }
}

// Passing nullopt brings back the default body. A set body changes only what the clock route says:
// list queries are still compared with clock_.
void FakeLivePlatforms::setClockBody(std::optional<std::string> body) {
    std::lock_guard lock(mutex_);
    clockBody_ = std::move(body);
}

// Also moves the time that list queries must carry: after setClock(1500000100), a query signed
// with time=1500000000 is refused.
void FakeLivePlatforms::setClock(long long seconds) {
    std::lock_guard lock(mutex_);
    clock_ = seconds;
}

void FakeLivePlatforms::setClockStatus(int status) {
    std::lock_guard lock(mutex_);
    clockStatus_ = status;
}

int FakeLivePlatforms::refusedQueries() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

// Treats start-index as a zero-based room index, not a page number: with 45 rooms, start 20 and
// limit 20 give rooms 20 to 39, while totalItems stays 45. A start past the end gives an empty
// list.
CannedReply FakeLivePlatforms::pluList(const RecordedRequest& request) const {
    std::lock_guard lock(mutex_);
    const int limit = fakeLiveNumberOr(request.queryValue("max-results"), 20);
    const int start = fakeLiveNumberOr(request.queryValue("start-index"), 0);
    Value items = Value::array();
    for (int i = start; i < static_cast<int>(plu_.size()) && i < start + limit; ++i) {
        const auto& room = plu_[static_cast<std::size_t>(i)];
        items.push_back({{"preview", room.cover},
                         {"viewers", "1024"},
                         {"game", Value::array({{{"Id", "58"}, {"id", "58"}, {"Name", "苍穹"}, {"name", "苍穹"}}})},
                         {"channel",
                          {{"id", room.id},
                           {"name", room.host},
                           {"status", room.title},
                           {"url", server_.baseURL() + "/" + room.id},
                           {"broadcast_begin", room.beginSeconds}}}});
    }
    Value body{{"apiVersion", "1.0"},
               {"lastupdate", 0},
               {"data", {{"totalItems", static_cast<int>(plu_.size())}, {"sort", "top"}, {"items", items}}}};
    return {200, "application/json", body.dump(), 0, {}};
}

CannedReply FakeLivePlatforms::douyuClock() const {
    std::lock_guard lock(mutex_);
    // A body that was set goes out exactly as it is, so a test can also send malformed JSON.
    const std::string body = clockBody_ ? *clockBody_ : Value{{"error", 0}, {"data", clock_}}.dump();
    return {clockStatus_, "application/json", body, 0, {}};
}

CannedReply FakeLivePlatforms::douyuList(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string offset = request.queryValue("offset"), limit = request.queryValue("limit");
    const std::string time = request.queryValue("time"), auth = request.queryValue("auth");
    // The signature covers the parameter texts as received, with limit before offset whatever
    // their order in the query.
    const std::string signedText = "api/RoomApi/customLive/kel?limit=" + limit + "&offset=" + offset + "&time=" + time;
    // The time is compared as text, so it has to be the plain decimal form of clock_. The refusal
    // travels in the JSON body with HTTP status 200, and it is counted before paging values are
    // parsed.
    if (auth != Crypto::md5Hex(signedText + signSuffix_) || time != std::to_string(clock_)) {
        ++refused_;
        return {200, "application/json", R"({"error": 401, "data": []})", 0, {}};
    }
    const int from = fakeLiveNumberOr(offset, 0), count = fakeLiveNumberOr(limit, 20);
    Value data = Value::array();
    for (int i = from; i < static_cast<int>(douyu_.size()) && i < from + count; ++i) {
        const auto& room = douyu_[static_cast<std::size_t>(i)];
        data.push_back({{"room_id", room.id}, {"room_src", room.cover}, {"room_name", room.title},
                        {"nickname", room.host}, {"isVertical", 0}, {"ranktype", 0}, {"online", 888}});
    }
    return {200, "application/json", Value{{"error", 0}, {"data", data}}.dump(), 0, {}};
}

CannedReply FakeLivePlatforms::douyuRoom(const RecordedRequest& request) const {
    // 13 is the length of "/api/v1/room/", so "/api/v1/room/778" gives "778". The routes are
    // registered with that prefix, so the path is long enough. No lock is needed, as no member is
    // read.
    const std::string id = request.path.substr(13);
    Value data = Value::array({{{"rtmp_url", "rtmp://127.0.0.1/live"}, {"rtmp_live", id}, {"hls_url", ""}}});
    return {200, "application/json", Value{{"error", 0}, {"data", data}}.dump(), 0, {}};
}

}  // namespace testsupport
