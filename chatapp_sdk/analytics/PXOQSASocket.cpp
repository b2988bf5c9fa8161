/*
 * Carries one batch at a time from send to its answer over a connection kept open between batches.
 * send queues the batch and posts sendData, which makes it current and either opens the connection
 * or has tcpRequest write it; didConnect returns to sendData for a batch that had to wait for the
 * connection. The reply is read in steps, and handleBodyResult or handleSendError takes current_
 * out under batchLock_ and calls its callback after unlocking. That lock covers the batch state,
 * while the read buffer and connected_ belong to the queue.
 */
#include "analytics/PXOQSASocket.h"

#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSAPacket.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "network/socket/AsyncSocket.h"

PXOQSASocket& PXOQSASocket::getInstance() {
    static PXOQSASocket uploader;
    return uploader;
}

PXOQSASocket::PXOQSASocket()
    : queue_(DispatchQueue::createSerial("HttpDispatcher")), readBuffer_(std::make_shared<Bytes>()) {
    readBuffer_->reserve(PXOQSAPacket::kReadBufferCapacity);
    AsyncSocket::Events events;
    events.didConnect = [this](const std::string& host, std::uint16_t port) {
        PXOQSALog::debug("Connected to " + host + ":" + std::to_string(port));
        didConnect();
    };
    // Nothing to do after a write: tcpRequest has already asked for the first read of the reply.
    events.didWrite = [](long) {};
    events.didRead = [this](const Bytes&, long tag) { didRead(tag); };
    events.didTimeOut = [this](long tag) {
        PXOQSALog::debug("Socket time-out of step " + std::to_string(tag));
        handleSendError();
    };
    events.didDisconnect = [this](int code, const std::string& reason) {
        PXOQSALog::debug("Disconnected: " + (reason.empty() ? std::string("by us") : reason));
        didDisconnect(code);
    };
    socket_ = std::make_unique<AsyncSocket>(std::move(events), queue_);
}

PXOQSASocket::~PXOQSASocket() = default;

bool PXOQSASocket::isSending() const {
    std::lock_guard<std::mutex> lock(batchLock_);
    return sending_ || current_ || !waiting_.empty();
}

void PXOQSASocket::sendEvent(std::shared_ptr<PXOQSAEvent> event, PXOQSASendCallback callback) {
    if (!event) return;
    const std::string json = event->toJsonString();
    PXOQSASendBatch batch;
    batch.event = event;
    // Error events are exempt from the length limit, here as in the store.
    if (json.size() > PXOQSAConfig::getInstance().maxReportEventLength() &&
        event->getType() != PXOQSAEvent::kTypeError) {
        // Neither sent nor kept: answered as delivered so that nobody stores it.
        PXOQSALog::debug("[ERROR]Too large event content length to report, event dropped:" +
                         std::to_string(json.size()));
        if (callback) callback(true, batch, true);
        return;
    }
    if (json.empty()) {
        // It cannot be written, so it can be neither sent nor kept.
        PXOQSALog::debug("[ERROR]Event without JSON text, dropped");
        if (callback) callback(true, batch, true);
        return;
    }
    send(std::move(batch), std::move(callback));
}

void PXOQSASocket::send(PXOQSASendBatch batch, PXOQSASendCallback callback) {
    {
        std::lock_guard<std::mutex> lock(batchLock_);
        // The test and the insertion share one lock, so two threads cannot both find the uploader
        // idle and both be accepted.
        if (!(sending_ || current_ || !waiting_.empty())) {
            waiting_.emplace_back(std::move(batch), std::move(callback));
            queue_->async([this] { sendData(); });
            return;
        }
    }
    // Called after the lock is released, since a callback that asks isSending or sends again would
    // lock the same mutex. The last false tells the store not to raise the retry count.
    if (callback) callback(false, batch, false);
}

// Stored contents are already JSON text and are joined without parsing: rows {"a":1} and {"b":2}
// give [{"a":1},{"b":2}]. If a batch holds an event, its stored rows are not written.
std::string PXOQSASocket::batchJson(const PXOQSASendBatch& batch) const {
    std::string json = "[";
    if (batch.event) {
        json += batch.event->toJsonString();
    } else {
        for (std::size_t i = 0; i < batch.stored.size(); ++i) {
            if (i > 0) json += ",";
            json += batch.stored[i].content;
        }
    }
    return json + "]";
}

void PXOQSASocket::sendData() {
    {
        std::lock_guard<std::mutex> lock(batchLock_);
        // Once written, the current batch waits for its reply; a second call must not write it
        // again.
        if (current_ && written_) return;
        if (!current_) {
            if (waiting_.empty()) {
                sending_ = false;
                return;
            }
            current_ = std::move(waiting_.front());
            waiting_.pop_front();
            written_ = false;
        }
        sending_ = true;
    }
    // The batch stays in current_ with written_ false, so the call from didConnect picks up the
    // same one.
    if (!connected_) return startSocket();
    tcpRequest();
}

void PXOQSASocket::tcpRequest() {
    std::optional<Bytes> packet;
    {
        std::lock_guard<std::mutex> lock(batchLock_);
        // An empty batch leaves packet unset and so takes the same way out as a failed framing:
        // its callback is answered as not delivered.
        if (!current_ || current_->first.empty()) {
            sending_ = false;
        } else {
            packet = PXOQSAPacket::frameRequest(batchJson(current_->first), PXOQSAHelper::rc4Key());
            if (packet) written_ = true;
        }
    }
    if (!packet) {
        PXOQSALog::debug("Failed to gzip data.");
        return handleSendError();
    }
    // Leftovers of an earlier reply are cleared before the read into offset 0 is asked for. This
    // read takes the first 4 bytes and the next one 12 more, 16 in all ahead of the body.
    clearReadBuffer();
    socket_->write(std::move(*packet), kTimeoutSeconds, 0);
    socket_->read(4, readBuffer_, 0, kTimeoutSeconds, kReadMagic);
}

void PXOQSASocket::startSocket() {
    if (connecting_.exchange(true)) return;
    auto& settings = DeploymentSettings::shared();
    const std::string host = settings.string("analyticsCollectorHost");
    const auto port = str::wholeNumber<std::uint16_t>(settings.string("analyticsCollectorPort"), 1);
    socket_->setTrustedCaFile(settings.string("analyticsCollectorCaFile"));
    std::string error;
    // A missing port ends the condition before connect is tried, which leaves error empty and
    // selects the fallback text in the log.
    if (!port || !socket_->connect(host, *port, &error)) {
        connecting_ = false;
        PXOQSALog::debug("Unable to connect to due to invalid configuration: " +
                         (error.empty() ? std::string("no collector port") : error));
        // Answered once, by the send-error handling.
        return handleSendError();
    }
    connecting_ = false;
    PXOQSALog::debug("Connecting to the collector " + host + ":" + std::to_string(*port));
}

void PXOQSASocket::didConnect() {
    connected_ = true;
    bool pending = false;
    {
        std::lock_guard<std::mutex> lock(batchLock_);
        pending = current_ || !waiting_.empty();
    }
    if (pending) sendData();
}

void PXOQSASocket::didDisconnect(int code) {
    connected_ = false;
    // A close we asked for was handled when we asked.
    if (code != 0) handleSendError();
}

// Used when the reply's framing is wrong, because the next reply's start could then not be found
// in the stream. A batch handed in by the failed callback runs as a later task on this serial
// queue, so it finds connected_ false and opens a new connection.
void PXOQSASocket::failAndDisconnect(const std::string& reason) {
    PXOQSALog::debug(reason);
    handleSendError();
    connected_ = false;
    socket_->disconnect();
}

void PXOQSASocket::didRead(long tag) {
    switch (tag) {
        case kReadMagic:
            if (!PXOQSAPacket::hasMagic(*readBuffer_)) return failAndDisconnect("bad magic in the reply");
            socket_->read(12, readBuffer_, 4, kTimeoutSeconds, kReadHeader);
            return;
        case kReadHeader: {
            const auto total = PXOQSAPacket::replyTotalLength(*readBuffer_);
            if (!total) {
                const std::uint32_t said = PXOQSAPacket::readBigEndian(readBuffer_->data() + 4);
                return failAndDisconnect(said <= PXOQSAPacket::kHeaderLength ? "reply without a body" : "bad data");
            }
            // The total counts the header too: with 16 header bytes, a total of 120 leaves 104 for
            // the body.
            bodyLength_ = *total - PXOQSAPacket::kHeaderLength;
            socket_->read(bodyLength_, readBuffer_, PXOQSAPacket::kHeaderLength, kTimeoutSeconds, kReadBody);
            return;
        }
        case kReadBody:
            handleBodyResult();
            return;
        default:
            return;
    }
}

void PXOQSASocket::handleBodyResult() {
    // Index 13 lies within the 16 bytes read before the body, so it is filled by now.
    const std::uint8_t flags = (*readBuffer_)[13];
    Bytes body(readBuffer_->begin() + PXOQSAPacket::kHeaderLength,
               readBuffer_->begin() + PXOQSAPacket::kHeaderLength + bodyLength_);
    std::string problem;
    auto reply = PXOQSAPacket::decodeReplyBody(std::move(body), flags, PXOQSAHelper::rc4Key(), &problem);
    if (!reply) {
        PXOQSALog::debug(problem);
        return handleSendError();
    }
    PXOQSALog::debug("resultJSON " + reply->dump(-1, ' ', false, Value::error_handler_t::replace));
    // The whole reply has been read at this point, so a refusal or an undecodable body fails the
    // batch but keeps the connection for the next one.
    if (!PXOQSAPacket::isSuccess(*reply)) return handleSendError();
    std::optional<std::pair<PXOQSASendBatch, PXOQSASendCallback>> answered;
    {
        // The state is emptied before the callback runs, because send refuses a batch while
        // current_ is set and the store asks for its next flush from that answer.
        std::lock_guard<std::mutex> lock(batchLock_);
        answered = std::move(current_);
        current_.reset();
        sending_ = false;
        written_ = false;
    }
    clearReadBuffer();
    PXOQSALog::debug("set self.sendCallback nil in handleBodyResult");
    // The batch may already have been taken out by an error; such a late reply is ignored.
    if (!answered) return;
    if (answered->second) answered->second(true, answered->first, true);
    // Configuration is taken only from the answer to a batch of ours.
    if (auto* holder = PXOQSADataConfigHolder::getInstance()) holder->updateOnlineConfig(*reply);
    // Harmless next to the sendData that send posts itself: whichever runs second finds the batch
    // written or nothing waiting.
    sendData();
}

// Moving current_ out under the lock is what limits a batch to one answer: a second error for the
// same failure finds nothing and calls nobody. The final true in the callback makes the attempt
// count as a try. A waiting batch is not started here, as send has posted its own sendData.
void PXOQSASocket::handleSendError() {
    std::optional<std::pair<PXOQSASendBatch, PXOQSASendCallback>> failed;
    {
        std::lock_guard<std::mutex> lock(batchLock_);
        PXOQSALog::debug("isSending " + std::to_string(sending_) + " sendCallback " + std::to_string(current_.has_value()));
        // Only the batch in flight fails: one still waiting gets its own
        // connection attempt.
        failed = std::move(current_);
        current_.reset();
        sending_ = false;
        written_ = false;
        connecting_ = false;
    }
    clearReadBuffer();
    PXOQSALog::debug("set self.sendCallback nil in handleSendError");
    if (failed && failed->second) failed->second(false, failed->first, true);
}

void PXOQSASocket::clearReadBuffer() {
    readBuffer_->clear();
    bodyLength_ = 0;
}

void PXOQSASocket::resetForTesting() {
    // Running on the queue keeps socket events and send steps from mixing with the reset.
    queue_->sync([this] {
        socket_->disconnect();
        connected_ = false;
        std::lock_guard<std::mutex> lock(batchLock_);
        waiting_.clear();
        current_.reset();
        sending_ = false;
        written_ = false;
        connecting_ = false;
        clearReadBuffer();
    });
}
