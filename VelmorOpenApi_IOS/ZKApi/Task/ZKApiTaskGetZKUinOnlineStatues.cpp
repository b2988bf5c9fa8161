/*
 * Sends one presence query over HTTP and turns the reply into a map from number to "YES" or "NO".
 * Control runs from main through the operation's callbacks to finished and then to answer; a task
 * that finds the slot taken goes straight to answer with an empty map. ZKUins must stay unchanged
 * until the reply is read, because states are matched to numbers by position.
 */
#include "ZKApi/Task/ZKApiTaskGetZKUinOnlineStatues.h"

#include "core/Log.h"
#include "foundation/StringUtil.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/NSURLRequest.h"
#include "ZKApi/Store/ZKOpenApiUtility.h"
#include "ZKApi/ZKApiInterface/ZKApiInterfaceDelegate.h"

Ref<ZKApiTaskGetZKUinOnlineStatues> ZKApiTaskGetZKUinOnlineStatues::initWithZKUins(std::vector<std::string> uins,
                                                                                   ZKApiInterfaceDelegate* delegate) {
    auto task = New<ZKApiTaskGetZKUinOnlineStatues>();
    task->ZKUins = std::move(uins);
    task->delegate = delegate;
    return task;
}

void ZKApiTaskGetZKUinOnlineStatues::main() {
    if (connection_) connection_->cancel();
    connection_ = nullptr;
    // Bytes from an earlier run must go, since finished appends to this buffer and parses all of
    // it.
    receivedData_.clear();
    receivedData_.reserve(2048);

    NSURLRequest request(ZKOpenApiUtility::urlStringWithZKUinsArray(ZKUins), "GET");
    request.setTimeoutInterval(kTimeout);
    auto operation = New<HTTPRequestOperation>(request);
    // The running connection holds the task until it has answered.
    auto self = selfRef<ZKApiTaskGetZKUinOnlineStatues>();
    operation->setCompletionBlockWithSuccess(
        [self](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) { self->finished(op, false); },
        [self](const Ref<HTTPRequestOperation>& op, const Ref<NSError>&) { self->finished(op, true); });
    // Set before the operation is queued, because finished ignores a callback whose operation is
    // not connection_.
    connection_ = operation;
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
}

void ZKApiTaskGetZKUinOnlineStatues::finished(const Ref<HTTPRequestOperation>& operation, bool failed) {
    // A callback from an operation that a later main has replaced stops here and tells the
    // delegate nothing.
    if (operation != connection_) return;
    // The task holds the operation and its callbacks hold the task; letting go here breaks that
    // ring, so the task can end and free the slot.
    connection_ = nullptr;
    if (failed) {
        Log::debug("ZKApiTask", "the presence service did not answer");
        // The delegate hears an empty map, the same as for a reply without usable states.
        answer({});
        return;
    }
    const Bytes body = operation->responseData();
    receivedData_.insert(receivedData_.end(), body.begin(), body.end());
    const std::string text(receivedData_.begin(), receivedData_.end());
    // This test guards only the log line; statesFromReply makes its own check before parsing.
    if (str::isValidUtf8(text)) Log::debug("ZKApiTask", "resultStr:" + text);
    answer(statesFromReply(receivedData_, ZKUins));
    receivedData_ = Bytes();
}

std::map<std::string, std::string> ZKApiTaskGetZKUinOnlineStatues::statesFromReply(const Bytes& reply,
                                                                                   const std::vector<std::string>& uins) {
    const std::string text(reply.begin(), reply.end());
    if (!str::isValidUtf8(text)) return {};
    // Numbers beyond the reply's pieces are missing from the map, so a missing entry means unknown
    // and not offline.
    return ZKOpenApiUtility::dictionaryWithReturnString(text, uins);
}

void ZKApiTaskGetZKUinOnlineStatues::dropped() {
    Log::debug("ZKApiTask", "busy: the presence query was not sent");
    answer({});
}

// The pointer is cleared before the delegate is called, so a call that leads back here finds null
// and does nothing. A task made without a delegate passes through the same way.
void ZKApiTaskGetZKUinOnlineStatues::answer(const std::map<std::string, std::string>& states) {
    // Told once: the delegate is forgotten with the answer.
    if (auto* told = std::exchange(delegate, nullptr)) told->isOnlineResponse(states);
}
