#pragma once
// The esports fake (tools/esports-fake, Node) for tests: started on free
// loopback ports with a port file, ended by process id. One shared instance
// per test process (shared(), started on first use); a test calls
// prepareForTest() in its set-up, which resets the fake's state, sets its
// clock to the run loop's clock and points the deployment settings at it.
// Tests that need another set-up (TLS) start an instance of their own.
//
// The fake trusts a sign-in only when a community server confirms its session
// id: by default the process's shared community sessions
// (communitySessions(), where a test opens a session for its player), signing
// tokens with the process's ServerTokenKey.
//
// The control port answers only this object: each start makes a secret
// (random, from the OS), hands it to the fake in a file only this user can
// read and sends it with every control request. The records keep a
// credential ("token", "sid") only as its fingerprint (recordedSecret()).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Value.h"
#include "support/servers/ChildProcess.h"

namespace testsupport {

class CommunitySessions;
class FakeCommunityServer;

class EsportsFake {
public:
    struct Options {
        // PEM files: the main and block-list listeners serve TLS.
        std::string certFile;
        std::string keyFile;
        // Seconds a token the fake signs stays valid.
        std::int64_t tokenLifetime = 3600;
        // The community server's session check; empty: communitySessions().
        std::string communityURL;
        // Where the fake's pictures are (the demo image host).
        std::string pictureBase = "http://127.0.0.1:1/esports/";
        // The chat broker the fake publishes red packets' messages on
        // (loopback port, its certificate authority, the server's account);
        // 0: none.
        int chatPort = 0;
        std::string chatCaFile;
        std::string chatUser;
        std::string chatPasswordFile;
        // The clock the device and the servers of a run share (--clock-file,
        // core/SharedClock.h); empty: the real clock until setClock().
        std::string clockFile;
    };

    EsportsFake() = default;
    ~EsportsFake();
    EsportsFake(const EsportsFake&) = delete;
    EsportsFake& operator=(const EsportsFake&) = delete;

    static EsportsFake& shared();
    // The envelope salt of communityServer() (a test that signs the app in
    // there points the app's kPostSignSalt at it).
    static constexpr const char* kCommunitySalt = "esports-fake-sessions";
    // The community server the fakes ask by default (started on first use,
    // for the process's life): sessions().open(uid) gives a sid the esports
    // sign-in accepts.
    static FakeCommunityServer& communityServer();
    static CommunitySessions& communitySessions();

    // False with the reason when node is missing or the fake did not come up
    // within `startTimeout` seconds.
    bool start(std::string* whyNot = nullptr);
    bool start(std::string* whyNot, const Options& options, double startTimeout = 15.0);
    void stop();
    bool isRunning() const { return process_.isRunning(); }

    // Starts the shared instance when needed, resets it, sets its clock to
    // the run loop's and points the settings at it; false with the reason.
    static bool prepareForTest(std::string* whyNot = nullptr);

    // Clocks at which the seeded league matches stand as seeded (a match's
    // state follows the fake's clock): the demo league with its eight-team
    // round ended and a semi-final in its second hour (2026-12-16 20:00
    // UTC), and the league kept for the schedule page's checks, half an hour
    // into its live match. A test reading seeded results starts its run
    // loop there (RunLoop::resetForTesting) before prepareForTest().
    // Seeded on any clock the seasons stand as at kDemoLeagueClock (all
    // their times moved by whole hours); the check league lies 73 days
    // later, so its tests seed at kDemoLeagueClock (reseedAt) and read at
    // kCheckLeagueClock.
    static constexpr double kDemoLeagueClock = 1797451200.0;
    static constexpr double kCheckLeagueClock = 1803781800.0;

    int port() const { return port_; }
    int blockPort() const { return blockPort_; }
    int controlPort() const { return controlPort_; }
    // "http(s)://127.0.0.1:PORT/api/graphql"
    std::string url() const;
    std::string blockListUrl() const;

    // {"requests": [{listener, document, valid, operation, fields: [{name,
    // alias, args}], error}], "events": [{kind, detail, time}], "now",
    // "seasonShift"}.
    Value records() const;
    // What the records show of a token or sid that was sent.
    std::string recordedSecret(const std::string& value) const;
    // The requests of records() only, from the `from`th on.
    Value requests(std::size_t from = 0) const;
    bool reset();
    bool setClock(double seconds);
    // Seeds again on `seedClock`, then sets the clock to the run loop's: the
    // seasons seeded for one moment, read at another.
    bool reseedAt(double seedClock);
    // A play date of the demo seasons ("2026-12-27" at kDemoLeagueClock) as
    // the fake's last seed shows it: seeded on another clock the seasons
    // move by whole hours and a play date with its matches' start (10:00 in
    // the players' zone, UTC+8). Empty when the fake does not answer.
    std::string seasonDay(const std::string& demoDay) const;
    // The day in the players' zone of a time written for the demo moment
    // (Unix seconds), moved as the fake's last seed moved it: "2026-11-20".
    // Empty when the fake does not answer.
    std::string seasonDayOf(double demoTime) const;
    // The day in the players' zone (UTC+8) of a time (Unix seconds): "2026-11-20".
    static std::string playersDay(std::int64_t seconds);
    // POST /guess: moves a bet's odds, settles or cancels it, arms odds for
    // its next stake; the fake's answer, or null when it did not answer.
    Value controlGuess(const Value& body) const;
    // POST /redpacket/announce: publishes a waiting packet's message to its
    // receiver again (`md5` empty: the demo's seeded chat packet); false
    // when the fake refused or did not answer.
    bool announceRedPacket(const std::string& md5 = "") const;
    // kEsportApiUrl and kEsportPlainApiUrl of every environment.
    void pointSettings() const;

    std::string log() const;
    static std::string scriptPath();
    // Adds the ports "esports" and "esportsblock" to a demo backend's port
    // file (rewritten whole, by rename); false when it cannot be read.
    bool addPortsTo(const std::string& portFile) const;

private:
    std::optional<std::string> control(const std::string& method, const std::string& path,
                                       const std::string& body) const;

    ChildProcess process_;
    std::string folder_;
    bool tls_ = false;
    int port_ = -1;
    int blockPort_ = -1;
    int controlPort_ = -1;
    std::string controlSecret_;
};

}  // namespace testsupport
