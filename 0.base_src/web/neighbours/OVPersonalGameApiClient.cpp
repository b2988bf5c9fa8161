/*
 * Fetches the record script in the background and reports its text, or none, through a callback.
 */
#include "web/neighbours/OVPersonalGameApiClient.h"

#include "core/DispatchQueue.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/settings/DeploymentSettings.h"

void OVPersonalGameApiClient::setAjaxWithBlock(std::function<void(const std::optional<std::string>& script)> block) {
    if (!block) return;
    auto operation = New<HTTPRequestOperation>(NSURLRequest(DeploymentSettings::shared().string("recordAjaxScriptUrl")));
    auto serializer = HTTPResponseSerializer::serializer();
    // With no list of accepted types, a script is not turned down for the content type its server
    // declares.
    serializer->setAcceptableContentTypes(std::nullopt);
    operation->setResponseSerializer(serializer);
    // A block that touches views has to move to the main queue itself.
    operation->setCompletionQueue(DispatchQueue::global());
    operation->setCompletionBlockWithSuccess(
        [block](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) { block(op->responseString()); },
        [block](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { block(std::nullopt); });
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
}
