#pragma once
// The analytics collector on a free loopback TCP port, plain or TLS (under
// a CA it makes at start). It reads the framed request, checks the framing,
// deciphers it with the deployment's key (OpenSSL's RC4), inflates it with
// zlib in its own code, checks the JSON length and every event's keys,
// records the events and answers {"ret":0} (plus any configuration it was
// given) with the reply flags set. Scripted failures apply to the next
// requests in turn: a bad magic, a reply without a body, an oversized reply
// (122,889 bytes in all), silence, a close halfway through the reply, and
// "ret" 1. A request that fails its checks is answered "ret" 1 and noted.
// It keeps the last batches up to kMaxKeptBatchBytes (the newest always) and
// the last kMaxProblems notes, so that a stream of requests keeps no more.
// A batch is counted by what it holds, its events as parsed included: before
// a request's JSON is parsed its values are counted, and one of more than
// kMaxBatchEvents events, or whose events would hold more than
// kMaxBatchEventBytes, is refused ("ret" 1), as is a JSON length past
// kMaxJsonLength before anything is inflated. The app sends at most a few
// dozen events of a few kilobytes at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace testsupport {

class CollectorTlsCertificates;
class TcpConnection;
class TcpTestServer;

class FakeAnalyticsCollector {
public:
    enum class Failure { BadMagic, ShortLength, Oversize, Silence, CloseMidReply, RetOne };
    static constexpr std::size_t kOversizeReplyLength = 122889;
    static constexpr std::size_t kMaxRequestLength = 4u << 20;
    static constexpr std::size_t kMaxKeptBatchBytes = 8u << 20;
    static constexpr std::size_t kMaxJsonLength = 4u << 20;
    static constexpr std::size_t kMaxBatchEvents = 4096;
    static constexpr std::size_t kMaxBatchEventBytes = 4u << 20;
    // What a parsed JSON value takes at most beside its texts' bytes (a key
    // counts as one value): measured 21 bytes for a number in an array up to
    // 69 for an empty text, allocator's share included.
    static constexpr std::size_t kParsedValueBytes = 72;
    static constexpr std::size_t kMaxProblems = 256;

    struct Batch {
        Value events = Value::array();  // the request's event objects
        std::vector<std::int64_t> kinds;  // each event's "et"
        std::string json;                 // the text as sent
        std::string packet;               // the request as read (enciphered)
        std::size_t eventBytes = 0;       // what `events` holds, counted before they were parsed

        // What it holds: the texts as sent and read, the events as parsed and their kinds.
        std::size_t size() const {
            return json.size() + packet.size() + eventBytes + kinds.size() * sizeof(std::int64_t);
        }
    };

    FakeAnalyticsCollector(std::string rc4Key, bool tls = false);
    ~FakeAnalyticsCollector();
    FakeAnalyticsCollector(const FakeAnalyticsCollector&) = delete;
    FakeAnalyticsCollector& operator=(const FakeAnalyticsCollector&) = delete;

    int port() const;
    std::string host() const;
    bool tls() const { return certificates_ != nullptr; }
    // Null without TLS.
    const CollectorTlsCertificates* certificates() const { return certificates_.get(); }

    // Second byte of the reply's configuration word: 1 compressed, 2
    // enciphered, 3 both (default), 0 plain.
    void setReplyFlags(std::uint8_t flags);
    // Keys added to every successful reply ("cfg", "mid").
    void setReplyExtra(Value extra);
    void failNext(Failure failure);
    // Called on the server's thread after each recorded batch.
    void setOnBatch(std::function<void(const Batch&)> observer);

    std::size_t requestCount() const;
    std::size_t batchCount() const;
    std::vector<Batch> batches() const;
    std::vector<std::int64_t> allKinds() const;
    std::vector<std::string> problems() const;
    std::size_t connectionCount() const;
    // Connections it keeps now (at most TcpTestServer::kMaxConnections).
    std::size_t openCount() const;

    // Decodes one whole request; nullopt, with the reason, when any check fails.
    static std::optional<Batch> decodeRequest(std::string_view packet, std::string_view key, std::string* problem);
    // A reply frame for the object, packed as `flags` says.
    static std::string frameReply(const Value& reply, std::uint8_t flags, std::string_view key);

private:
    struct Io;
    void serve(TcpConnection& connection);
    bool handleOne(Io& io);

    std::string key_;
    std::unique_ptr<CollectorTlsCertificates> certificates_;
    void* tlsContext_ = nullptr;
    mutable std::mutex mutex_;
    std::uint8_t flags_ = 3;
    Value extra_ = Value::object();
    std::deque<Failure> failures_;
    std::function<void(const Batch&)> observer_;
    std::size_t requests_ = 0;
    void note(std::string problem);

    std::deque<Batch> batches_;
    std::size_t batchBytes_ = 0;
    std::deque<std::string> problems_;
    std::unique_ptr<TcpTestServer> server_;
};

}  // namespace testsupport
