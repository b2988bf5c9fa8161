/*
 * Plays the server end of a framed analytics protocol, plain or over TLS. Each connection runs
 * through serve, which calls handleOne for one request after another; that reads a frame, has
 * decodeRequest check and unpack it, records the batch or the problem, and answers through
 * frameReply or with a queued failure. Settings, counters and records are shared between the
 * connections and the test, so they are touched under mutex_, while socket I/O, decoding and the
 * observer run outside it.
 */
#include "support/fakes/FakeAnalyticsCollector.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include <csignal>

#include "core/JsonReader.h"
#include "support/fakes/CollectorTlsCertificates.h"
#include "support/fakes/LegacyRc4.h"
#include "support/servers/TcpTestServer.h"

namespace testsupport {
namespace {
constexpr std::uint32_t kCollectorMagic = 0x9527;
constexpr double kCollectorReadTimeout = 120.0;

std::uint32_t collectorBigEndian(std::string_view bytes, std::size_t at) {
    // Each byte goes through unsigned char, or one of 0x80 and above could be sign-extended and
    // overwrite the higher bits. The caller makes sure that four bytes exist at this offset.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

void collectorPutBigEndian(std::string& out, std::uint32_t value) {
    // Highest byte first: 0x9527 goes out as 00 00 95 27.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Inflates a gzip stream whole; nullopt unless it ends properly within
// `limit` bytes (it stops a chunk past them).
std::optional<std::string> collectorInflate(std::string_view data, std::size_t limit) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    // A stream cut short ends the loop too: with no input left, inflate reports a buffer error
    // instead of Z_OK.
    while (status == Z_OK && out.size() <= limit) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - stream.avail_out);
    }
    inflateEnd(&stream);
    // Input left over after the end of the stream is refused as well, so nothing can trail the
    // gzip data unnoticed.
    if (status != Z_STREAM_END || stream.avail_in != 0 || out.size() > limit) return std::nullopt;
    return out;
}

// Counts what a batch's JSON would hold once parsed, without parsing it into
// values: its events (the top array's items), its values (keys included) and
// the bytes of its texts. Stops as soon as a bound is passed.
class CollectorBatchCounter : public nlohmann::json_sax<Value> {
public:
    std::size_t events = 0;
    std::size_t values = 0;
    std::size_t textBytes = 0;
    bool tooLarge = false;

    // An estimate of the memory the parsed batch would take: a fixed cost for each value plus the
    // text itself.
    std::size_t heldBytes() const { return values * FakeAnalyticsCollector::kParsedValueBytes + textBytes; }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& text) override { return value(text.size()); }
    bool binary(binary_t&) override { return value(); }
    bool key(string_t& text) override {
        // A key costs as much as a value but is not an event, so it does not go through value().
        ++values;
        textBytes += text.size();
        return withinBounds();
    }
    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::size_t depth_ = 0;

    bool value(std::size_t bytes = 0) {
        // Depth 1 is directly inside the outermost container. For [{"et":1}] this gives one event,
        // four values (array, object, key, number) and two text bytes.
        if (depth_ == 1) ++events;
        ++values;
        textBytes += bytes;
        return withinBounds();
    }
    bool open() {
        // Counted before the depth rises, so a container belongs to the level it stands in and the
        // top array is not an event itself.
        const bool ok = value();
        ++depth_;
        return ok;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool withinBounds() {
        // Returning false stops the parser. tooLarge tells that stop from a syntax error, which
        // leaves it false.
        tooLarge = events > FakeAnalyticsCollector::kMaxBatchEvents ||
                   heldBytes() > FakeAnalyticsCollector::kMaxBatchEventBytes;
        return !tooLarge;
    }
};

std::string collectorDeflate(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
    // complete; the string is then cut to what was written.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
}  // namespace

// Reads and writes of one connection, plain or through TLS.
struct FakeAnalyticsCollector::Io {
    TcpConnection& connection;
    SSL* ssl = nullptr;

    // Gives exactly `count` bytes or nullopt. SSL_read may return fewer than asked for, hence the
    // loop; a partial read is dropped when the connection ends.
    std::optional<std::string> read(std::size_t count) {
        if (!ssl) return connection.read(count, kCollectorReadTimeout);
        std::string out(count, '\0');
        std::size_t done = 0;
        while (done < count) {
            const int n = SSL_read(ssl, out.data() + done, static_cast<int>(count - done));
            if (n <= 0) return std::nullopt;
            done += static_cast<std::size_t>(n);
        }
        return out;
    }

    bool write(std::string_view bytes) {
        if (!ssl) return connection.write(bytes);
        while (!bytes.empty()) {
            const int n = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
};

FakeAnalyticsCollector::FakeAnalyticsCollector(std::string rc4Key, bool tls) : key_(std::move(rc4Key)) {
    // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the test
    // process. The setting holds for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    if (tls) {
        certificates_ = std::make_unique<CollectorTlsCertificates>();
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        BIO* certBio = BIO_new_mem_buf(certificates_->serverCertificatePem().data(),
                                       static_cast<int>(certificates_->serverCertificatePem().size()));
        X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        BIO* keyBio = BIO_new_mem_buf(certificates_->serverKeyPem().data(),
                                      static_cast<int>(certificates_->serverKeyPem().size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        // The context takes its own references to the certificate and the key, so the local ones
        // are released below.
        SSL_CTX_use_certificate(context, cert);
        SSL_CTX_use_PrivateKey(context, key);
        X509_free(cert);
        EVP_PKEY_free(key);
        BIO_free(certBio);
        BIO_free(keyBio);
        tlsContext_ = context;
    }
    // Started last, since serve uses the TLS context and may run as soon as a client connects.
    server_ = std::make_unique<TcpTestServer>([this](TcpConnection& connection) { serve(connection); });
}

FakeAnalyticsCollector::~FakeAnalyticsCollector() {
    // The server goes before the TLS context that its connections use.
    server_.reset();
    if (tlsContext_) SSL_CTX_free(static_cast<SSL_CTX*>(tlsContext_));
}

int FakeAnalyticsCollector::port() const { return server_->port(); }
std::string FakeAnalyticsCollector::host() const { return tls() ? "localhost" : "127.0.0.1"; }
std::size_t FakeAnalyticsCollector::connectionCount() const { return server_->connectionCount(); }
std::size_t FakeAnalyticsCollector::openCount() const { return server_->openCount(); }

void FakeAnalyticsCollector::setReplyFlags(std::uint8_t flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    flags_ = flags;
}

void FakeAnalyticsCollector::setReplyExtra(Value extra) {
    std::lock_guard<std::mutex> lock(mutex_);
    extra_ = std::move(extra);
}

void FakeAnalyticsCollector::failNext(Failure failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Failures are used up in the order given, one for each request read in full; one refused for
    // its framing takes none.
    failures_.push_back(failure);
}

void FakeAnalyticsCollector::setOnBatch(std::function<void(const Batch&)> observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

std::size_t FakeAnalyticsCollector::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t FakeAnalyticsCollector::batchCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return batches_.size();
}

std::vector<FakeAnalyticsCollector::Batch> FakeAnalyticsCollector::batches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {batches_.begin(), batches_.end()};
}

std::vector<std::int64_t> FakeAnalyticsCollector::allKinds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::int64_t> kinds;
    // Covers the batches still kept: when old ones are dropped for space, their kinds go with
    // them.
    for (const auto& batch : batches_) kinds.insert(kinds.end(), batch.kinds.begin(), batch.kinds.end());
    return kinds;
}

std::vector<std::string> FakeAnalyticsCollector::problems() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {problems_.begin(), problems_.end()};
}

// Under the mutex.
void FakeAnalyticsCollector::note(std::string problem) {
    if (problems_.size() >= kMaxProblems) problems_.pop_front();
    problems_.push_back(std::move(problem));
}

// The packet is 16 clear bytes (magic, total length, version, configuration), then an RC4 part
// holding a 4-byte JSON length and the gzipped JSON. Checks run from cheap to costly, and the
// first that fails gives the problem text, which a caller may decline with a null pointer. Works
// on its arguments alone, so handleOne calls it without the lock.
std::optional<FakeAnalyticsCollector::Batch> FakeAnalyticsCollector::decodeRequest(std::string_view packet,
                                                                                  std::string_view key,
                                                                                  std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<Batch> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // 16 clear bytes plus the 4 of the JSON length. RC4 keeps the length, so the deciphered part
    // is long enough for the read at offset 0 below.
    if (packet.size() < 20) return fail("request shorter than its 20-byte prefix");
    if (collectorBigEndian(packet, 0) != kCollectorMagic) return fail("bad magic");
    if (collectorBigEndian(packet, 4) != packet.size()) return fail("total length does not match the packet");
    if (collectorBigEndian(packet, 8) != 1) return fail("bad version word");
    if (collectorBigEndian(packet, 12) != 0x01030000u) return fail("bad configuration word");
    bool ok = false;
    const std::string inner = legacyRc4(key, packet.substr(16), &ok);
    if (!ok) return fail("cannot decipher (no key or no RC4)");
    const std::uint32_t jsonLength = collectorBigEndian(inner, 0);
    // Checked before inflating, because this length is also the output limit there: a small packet
    // cannot grow past the bound. RC4 does not detect a wrong key, so one shows up as a nonsense
    // length here or as a body that does not inflate.
    if (jsonLength > kMaxJsonLength) return fail("JSON length past the collector's bound");
    auto json = collectorInflate(std::string_view(inner).substr(4), jsonLength);
    if (!json) return fail("body inflates past its JSON length");
    // The inflater accepts anything up to the limit, so a body shorter than announced is caught
    // here.
    if (json->size() != jsonLength) return fail("JSON length field disagrees with the body");
    // Parsed values take ten to twenty times their text: counted first.
    CollectorBatchCounter counter;
    // The result is not needed: broken JSON leaves tooLarge false and is refused by the full parse
    // below.
    Value::sax_parse(*json, &counter);
    if (counter.tooLarge) return fail("batch holds more events or bytes than the collector's bound");
    std::string reason;
    auto parsed = JsonReader::parse(*json, &reason);
    if (!parsed || !parsed->is_array() || parsed->empty()) return fail("body is not a JSON array of events");
    Batch batch;
    for (const auto& event : *parsed) {
        if (!event.is_object()) return fail("an event is not an object");
        for (const char* required : {"ts", "si", "et", "idx", "mid", "mc"})
            if (!event.contains(required)) return fail(std::string("an event lacks \"") + required + "\"");
        if (!event["et"].is_number_integer()) return fail("an event's \"et\" is not a number");
        if (event.contains("ev") || event.contains("errkv") || event.contains("acc")) {
            // Nested records must be what their kind says.
            if (event.contains("ev") && !event["ev"].is_object()) return fail("\"ev\" is not an object");
            if (event.contains("errkv") && !event["errkv"].is_string()) return fail("\"errkv\" is not text");
        }
        // The key has to be present, as checked above, but its text must be empty.
        if (!event["mc"].is_string() || !event["mc"].get<std::string>().empty())
            return fail("an event carries a hardware address");
        // Kept in event order, so kinds[i] belongs to events[i].
        batch.kinds.push_back(event["et"].get<std::int64_t>());
    }
    batch.events = std::move(*parsed);
    batch.eventBytes = counter.heldBytes();
    batch.json = std::move(*json);
    batch.packet = std::string(packet);
    return batch;
}

std::string FakeAnalyticsCollector::frameReply(const Value& reply, std::uint8_t flags, std::string_view key) {
    // Compression comes before the cipher, since ciphered bytes hardly shrink; a reader undoes the
    // two in reverse. Bit 1 of the flags asks for gzip and bit 2 for RC4.
    std::string body = reply.dump();
    if (flags & 1) body = collectorDeflate(body);
    if (flags & 2) body = legacyRc4(key, body);
    std::string frame;
    collectorPutBigEndian(frame, kCollectorMagic);
    // The length counts the 16 header bytes too: a 40-byte body is announced as 56.
    collectorPutBigEndian(frame, static_cast<std::uint32_t>(body.size() + 16));
    collectorPutBigEndian(frame, 1);
    // The flags sit in the third byte from the top's neighbour: with flags 3 the word is
    // 0x01030000, the same one decodeRequest demands of requests.
    collectorPutBigEndian(frame, static_cast<std::uint32_t>(flags) << 16 | 0x01000000u);
    return frame + body;
}

void FakeAnalyticsCollector::serve(TcpConnection& connection) {
    Io io{connection};
    if (tlsContext_) {
        io.ssl = SSL_new(static_cast<SSL_CTX*>(tlsContext_));
        // SSL_free does not close a descriptor set this way, so connection.close() is still needed
        // on each path.
        SSL_set_fd(io.ssl, connection.fd());
        if (SSL_accept(io.ssl) != 1) {
            SSL_free(io.ssl);
            connection.close();
            return;
        }
    }
    while (handleOne(io)) {
    }
    if (io.ssl) {
        // Sends the TLS close notice while the socket is still open, so the client sees an orderly
        // end.
        SSL_shutdown(io.ssl);
        SSL_free(io.ssl);
    }
    connection.close();
}

// Returns true to keep the connection for another request and false to end it. The first 8 bytes
// are read alone because they hold the total length, which tells how much is still to come.
bool FakeAnalyticsCollector::handleOne(Io& io) {
    auto head = io.read(8);
    if (!head) return false;
    const std::uint32_t total = collectorBigEndian(*head, 4);
    std::string packet = *head;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_;
        // The length is checked before it is used: below 8, total - 8 would wrap round to about
        // four billion, and a huge value would ask for that much memory.
        if (collectorBigEndian(*head, 0) != kCollectorMagic || total < 20 || total > kMaxRequestLength) {
            note("request framing refused");
            return false;
        }
    }
    auto rest = io.read(total - 8);
    if (!rest) return false;
    packet += *rest;
    std::string problem;
    // Inflating and parsing can take long, so they happen before the lock is taken.
    auto batch = decodeRequest(packet, key_, &problem);
    std::optional<Failure> failure;
    std::uint8_t flags = 3;
    Value reply = Value::object();
    std::function<void(const Batch&)> observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failures_.empty()) {
            // Taken even when the request did not decode, so a bad request uses up a queued
            // failure too.
            failure = failures_.front();
            failures_.pop_front();
        }
        flags = flags_;
        if (batch) {
            observer = observer_;
            batchBytes_ += batch->size();
            // Copied only when an observer is to see it after the lock.
            batches_.push_back(observer ? *batch : std::move(*batch));
            // The oldest batches go first, but the newest stays even when it alone is past the
            // bound.
            while (batches_.size() > 1 && batchBytes_ > kMaxKeptBatchBytes) {
                batchBytes_ -= batches_.front().size();
                batches_.pop_front();
            }
            reply = extra_;
            // Set after the extras are copied in, so an extra "ret" cannot replace it.
            reply["ret"] = 0;
        } else {
            note(problem);
            reply = Value{{"ret", 1}, {"msg", problem}};
        }
    }
    // Called after unlocking, so the observer may use this object's accessors, and before the
    // reply is written, so it has finished by the time the client gets its answer.
    if (batch && observer) observer(*batch);
    if (!failure) return io.write(frameReply(reply, flags, key_));
    // A batch that decoded is already recorded at this point, whatever the failure: a client that
    // sends it again adds a second copy.
    switch (*failure) {
        case Failure::BadMagic: {
            std::string frame = frameReply(reply, flags, key_);
            // The magic 00 00 95 27 becomes 00 00 12 34; the rest of the frame stays valid.
            frame[2] = 0x12;
            frame[3] = 0x34;
            return io.write(frame);
        }
        case Failure::ShortLength: {
            std::string frame = frameReply(reply, flags, key_).substr(0, 16);
            // Announces 16 bytes, which is the header alone, so the reply has no body.
            frame[4] = frame[5] = frame[6] = 0;
            frame[7] = 16;
            return io.write(frame);
        }
        case Failure::Oversize: {
            std::string frame = frameReply(Value{{"ret", 0}}, 0, key_).substr(0, 16);
            frame[4] = static_cast<char>((kOversizeReplyLength >> 24) & 0xff);
            frame[5] = static_cast<char>((kOversizeReplyLength >> 16) & 0xff);
            frame[6] = static_cast<char>((kOversizeReplyLength >> 8) & 0xff);
            frame[7] = static_cast<char>(kOversizeReplyLength & 0xff);
            // The padding makes the frame as long as it announces, so the size is the one thing
            // wrong with its framing.
            frame += std::string(kOversizeReplyLength - 16, ' ');
            // The result is ignored because a client may hang up partway; the next read then ends
            // the connection.
            io.write(frame);
            return true;
        }
        case Failure::Silence:
            // Nothing more on this connection until the client gives up.
            while (io.read(1)) {
            }
            return false;
        case Failure::CloseMidReply: {
            const std::string frame = frameReply(reply, flags, key_);
            // The header announces the full length, but the connection ends after half of the
            // frame.
            io.write(std::string_view(frame).substr(0, frame.size() / 2));
            return false;
        }
        case Failure::RetOne:
            // The framing is valid and the refusal is in the JSON, so this tests the client's
            // handling of "ret" and not of the transport.
            return io.write(frameReply(Value{{"ret", 1}}, flags, key_));
    }
    return false;
}

}  // namespace testsupport
