/*
 * Downloads the free-hero script as text and hands it on only if the reply's final address matches
 * the configured host and port. One HTTP manager is shared by all calls and replaced when the
 * configured host changes. Each failure path ends in the completion with no script.
 */
#include "gamedata/browser/free/OVFreeHeroScriptClient.h"

#include <mutex>

#include "core/Value.h"
#include "foundation/NSURL.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/http/NSHTTPURLResponse.h"
#include "network/settings/DeploymentSettings.h"

bool OVFreeHeroScriptClient::isFromNewsHost(const std::string& finalURL, const std::string& newsHost) {
    const auto url = NSURL::URLWithString(finalURL);
    const auto expected = NSURL::URLWithString("http://" + newsHost + "/");
    if (!url || !expected || expected->host().empty()) return false;
    return url->host() == expected->host() && url->port().value_or(80) == expected->port().value_or(80);
}

void OVFreeHeroScriptClient::getFreeheroWithBlock(Completion completion) {
    const std::string host = DeploymentSettings::shared().string("newsWebHost");
    if (host.empty()) {
        // With no host configured the completion runs at once, before this method returns.
        if (completion) completion(std::nullopt);
        return;
    }
    // The client lives on: its requests end when it goes.
    static std::mutex managerMutex;
    static Ref<HTTPRequestOperationManager> manager;
    static std::string managerHost;
    {
        std::lock_guard lock(managerMutex);
        if (!manager || managerHost != host) {
            manager = New<HTTPRequestOperationManager>("http://" + host);
            // The body is wanted as plain text, read below through responseString, not parsed into
            // an object.
            manager->setResponseSerializer(HTTPResponseSerializer::serializer());
            managerHost = host;
        }
    }
    // The host is captured by value, so a reply is checked against the host its own request was
    // sent to, even if the setting has changed since.
    manager->GET(
        kScriptPath, Value(),
        [completion, host](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>&) {
            if (!completion) return;
            const auto response = operation ? operation->response() : std::nullopt;
            if (!response || !isFromNewsHost(response->URLString(), host)) {
                completion(std::nullopt);
                return;
            }
            completion(operation->responseString());
        },
        [completion](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (completion) completion(std::nullopt);
        });
}
