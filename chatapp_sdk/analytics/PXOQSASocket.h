#pragma once
// The uploader: sends one event or a batch of stored events to the collector
// in one framed packet over one kept TCP connection (TLS when the deployment
// names a CA), reads the framed reply and answers the batch's callback
// exactly once. At most one batch is in flight; another handed in meanwhile
// is refused at once without counting a try. Socket events and every step
// after them run on the "HttpDispatcher" queue.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "analytics/PXOQSASendBatch.h"
#include "core/Bytes.h"

class AsyncSocket;
class DispatchQueue;

class PXOQSASocket {
public:
    static constexpr double kTimeoutSeconds = 11;

    static PXOQSASocket& getInstance();

    void sendEvent(std::shared_ptr<PXOQSAEvent> event, PXOQSASendCallback callback);
    void send(PXOQSASendBatch batch, PXOQSASendCallback callback);
    bool isSending() const;

    std::shared_ptr<DispatchQueue> queue() const { return queue_; }
    // Drops the connection and every batch unanswered (tests).
    void resetForTesting();

private:
    PXOQSASocket();
    ~PXOQSASocket();
    enum ReadStep : long { kReadMagic = 1, kReadHeader = 2, kReadBody = 3 };

    // On the queue.
    void sendData();
    void tcpRequest();
    void startSocket();
    void didConnect();
    void didRead(long tag);
    void didDisconnect(int code);
    void handleSendError();
    void handleBodyResult();
    void failAndDisconnect(const std::string& reason);
    void clearReadBuffer();
    std::string batchJson(const PXOQSASendBatch& batch) const;

    std::shared_ptr<DispatchQueue> queue_;
    std::unique_ptr<AsyncSocket> socket_;
    std::shared_ptr<Bytes> readBuffer_;
    std::uint32_t bodyLength_ = 0;
    bool connected_ = false;  // queue only: our own view, ahead of the socket's

    mutable std::mutex batchLock_;
    std::deque<std::pair<PXOQSASendBatch, PXOQSASendCallback>> waiting_;
    std::optional<std::pair<PXOQSASendBatch, PXOQSASendCallback>> current_;
    bool sending_ = false;
    bool written_ = false;
    std::atomic<bool> connecting_{false};
};
