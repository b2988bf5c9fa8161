#pragma once
// Fetches the preview picture of a link share that names one but carries no
// bytes, stores it in the object and sends the share again, once: on the
// picture, on a failure or after five seconds without an answer (then
// without a preview). The re-sent message carries the task mark, so the
// share core does not start another fetch.
#include "OpenApi/VelmorRequestDelegate.h"
#include "core/RunLoop.h"
#include "ZKApi/Task/ZKApiTask.h"

class VelmorRequest;
class ZKApiMessage;

class ZKApiTaskDownloadURLObjectPreviewData : public ZKApiTask, public VelmorRequestDelegate {
public:
    static constexpr double kTimeout = 5;

    static Ref<ZKApiTaskDownloadURLObjectPreviewData> initWithURLMessage(const Ref<ZKApiMessage>& message);

    void main() override;
    void onTimeout();

    void requestDidLoadRawResponse(VelmorRequest& request, const Bytes& data) override;
    void requestDidFailWithError(VelmorRequest& request, const Ref<NSError>& error) override;
    bool wantsDecodedReply() const override { return false; }

    Ref<ZKApiMessage> urlMsg;
    Ref<VelmorRequest> request;

protected:
    void dropped() override;

private:
    void dropRequest();
    void resendShareMessage();

    std::optional<RunLoop::TaskId> timeout_;
};
