/*
 * Starts a picture download and a timer side by side, and lets whichever ends first send the
 * share. Success, failure, time-out and a taken slot all lead to resendShareMessage, which takes
 * the message out of the task, so later calls find nothing to send. The task holds the running
 * slot for as long as something holds the task, which is why the timer is cancelled as soon as the
 * share goes out.
 */
#include "ZKApi/Task/ZKApiTaskDownloadURLObjectPreviewData.h"

#include "OpenApi/VelmorRequest.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Core/ZKApiLog.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiURLObject.h"
#include "ZKApi/Task/ZKApiTask_Ext.h"
#include "uikit/UIImage.h"

Ref<ZKApiTaskDownloadURLObjectPreviewData> ZKApiTaskDownloadURLObjectPreviewData::initWithURLMessage(
    const Ref<ZKApiMessage>& message) {
    auto task = New<ZKApiTaskDownloadURLObjectPreviewData>();
    task->urlMsg = message;
    return task;
}

void ZKApiTaskDownloadURLObjectPreviewData::main() {
    auto link = urlMsg ? as<ZKApiURLObject>(urlMsg->object) : nullptr;
    if (!link || !link->previewImageURL) return;
    dropRequest();
    // The request gets only a weak reference to its delegate, so it is not what keeps the task
    // alive.
    request = VelmorRequest::getRequestWithParams({}, "GET", Weak<VelmorRequestDelegate>(selfRef<ZKApiTaskDownloadURLObjectPreviewData>()),
                                                  link->previewImageURL->absoluteString());
    request->connect();
    // The pending time-out holds the task while the picture is on its way.
    timeout_ = RunLoop::main().postAfter(kTimeout, [task = selfRef<ZKApiTaskDownloadURLObjectPreviewData>()] {
        // The timer has fired, so its id is forgotten before resendShareMessage would try to
        // cancel it.
        task->timeout_.reset();
        task->onTimeout();
    });
}

void ZKApiTaskDownloadURLObjectPreviewData::onTimeout() {
    // The request is dropped first, so a late picture cannot reach a share already sent.
    dropRequest();
    resendShareMessage();
}

void ZKApiTaskDownloadURLObjectPreviewData::requestDidLoadRawResponse(VelmorRequest&, const Bytes& data) {
    auto link = urlMsg ? as<ZKApiURLObject>(urlMsg->object) : nullptr;
    // Bytes that do not decode as an image, such as an error page, are not stored, and the share
    // goes out without a preview.
    if (link && UIImage::imageWithData(data)) link->previewImageData = data;
    resendShareMessage();
}

void ZKApiTaskDownloadURLObjectPreviewData::requestDidFailWithError(VelmorRequest&, const Ref<NSError>&) {
    resendShareMessage();
}

void ZKApiTaskDownloadURLObjectPreviewData::dropped() {
    // Another task runs: the share cannot wait for its picture and goes without.
    ZKAPI_LOG("ZKApiTask: busy, the share goes without its preview");
    resendShareMessage();
}

void ZKApiTaskDownloadURLObjectPreviewData::dropRequest() {
    if (!request) return;
    // The delegate is removed before the cancel, so nothing the cancel reports comes back to this
    // task.
    request->setDelegate({});
    request->cancel();
    request = nullptr;
}

void ZKApiTaskDownloadURLObjectPreviewData::resendShareMessage() {
    if (timeout_) {
        // Left pending, the timer would hold the task, and with it the slot, for the rest of the
        // five seconds.
        RunLoop::main().cancel(*timeout_);
        timeout_.reset();
    }
    // Emptying urlMsg before the send also covers a call that comes back here during the send.
    auto message = std::move(urlMsg);
    urlMsg = nullptr;
    if (!message || !as<ZKApiURLObject>(message->object)) return;
    // The mark must be on the message before it is sent, or the send could start another fetch.
    ZKApiTask_Ext::setAssociatedTask(*message, selfRef<ZKApiTask>());
    ZKApi::sendMessage(message);
}
