#pragma once
// Where every finished event goes: the per-session cap on the caller's
// thread, then, on the engine's task queue, the report strategy decides
// whether it is dropped, stored, or sent at once, and when stored events are
// flushed.
#include <cstdint>
#include <memory>

class DispatchQueue;
class PXOQSAEvent;

class PXOQSAReportDispatcher {
public:
    static constexpr const char* kDataSentTimeKey = "QSA_SDK_DATA_SENT_TS";

    static void dispatch(std::shared_ptr<PXOQSAEvent> event, const std::shared_ptr<DispatchQueue>& taskQueue);

private:
    static void handle(const std::shared_ptr<PXOQSAEvent>& event);
    static void instantSend(const std::shared_ptr<PXOQSAEvent>& event);
    static void sendDirect(const std::shared_ptr<PXOQSAEvent>& event, bool keepFailed);
    static void periodCheck();
};
