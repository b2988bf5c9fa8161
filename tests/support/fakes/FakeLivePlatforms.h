#pragma once
// The two outside live-stream platforms on one loopback server, as the TV
// tab's client speaks to them:
//   GET /kel/streams?game=58&sort-by=top&max-results=N&start-index=K   PLU rooms
//   GET /m/ID/px?game=58&from=cangqiongapp                             PLU mobile room page
//   GET /api/v1/timestamp                                              DouYu clock
//   GET /api/RoomApi/customLive/kel?offset=&limit=&time=&auth=         DouYu rooms, signed:
//       auth = md5("api/RoomApi/customLive/kel?limit=L&offset=O&time=T" + suffix)
//   GET /api/v1/room/ID                                                DouYu room information
//   GET /kelroom/ID                                                    DouYu mobile room page
// (the last two for the DouYu rooms set).
// A list query with a wrong signature or a clock value that is not the one
// handed out answers {"error": 401}.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/servers/HttpTestServer.h"

namespace testsupport {

struct FakeLiveRoom {
    std::string id;
    std::string title;
    std::string host;
    std::string cover;  // picture address
    long long beginSeconds = 0;
};

class FakeLivePlatforms {
public:
    // `signSuffix`: the list-signing suffix agreed with the app.
    FakeLivePlatforms(std::string signSuffix, int port = 0);

    HttpTestServer& server() { return server_; }
    std::string baseURL() const { return server_.baseURL(); }

    void setPluRooms(std::vector<FakeLiveRoom> rooms);
    void setDouyuRooms(std::vector<FakeLiveRoom> rooms);
    // The clock's JSON reply body; by default {"error":0,"data":<clock>}.
    void setClockBody(std::optional<std::string> body);
    void setClock(long long seconds);
    // The clock answers this HTTP status (200 by default).
    void setClockStatus(int status);

    // The signed DouYu list queries that were refused.
    int refusedQueries() const;

private:
    CannedReply pluList(const RecordedRequest& request) const;
    CannedReply douyuClock() const;
    CannedReply douyuList(const RecordedRequest& request);
    CannedReply douyuRoom(const RecordedRequest& request) const;

    std::string signSuffix_;
    mutable std::mutex mutex_;
    std::vector<FakeLiveRoom> plu_;
    std::vector<FakeLiveRoom> douyu_;
    std::optional<std::string> clockBody_;
    long long clock_ = 1500000000;
    int clockStatus_ = 200;
    int refused_ = 0;
    HttpTestServer server_;
};

}  // namespace testsupport
