/*
 * Finds out which partner apps are present, routes incoming version-1 URLs to the delegate and
 * sends responses back. An incoming URL is recognised first, then its source is checked, and only
 * then is the message taken off the pasteboard, because reading removes it. A request the delegate
 * explicitly declines goes straight into the sending path with code -1. Sending reports the first
 * check that fails and writes to the pasteboard only after the checks have passed.
 */
#include "VelmorApiInterface.h"

#include "uikit/UIApplication.h"
#include "VelmorApiConstants.h"
#include "VelmorApiInterfaceDelegate.h"
#include "VelmorApiReplyGate.h"
#include "VelmorApiResp.h"
#include "VelmorMessagePack.h"
#include "VelmorMessageParse.h"
#include "VelmorUrlDecoder.h"
#include "ZKApi/Core/ZKApiReplyGate.h"

namespace {
bool velmorCanOpenScheme(const char* scheme) {
    // iOS also answers false for a scheme the app does not list under LSApplicationQueriesSchemes
    // in its Info.plist, even when the other app is installed.
    auto url = NSURL::URLWithString(std::string(scheme) + "://");
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}
}  // namespace

bool VelmorApiInterface::isVelmorAppInstall(int kind) {
    if (kind == kIMApp) return velmorCanOpenScheme(kVelmorIMAppScheme);
    if (kind == kSocialSpaceApp) return velmorCanOpenScheme(kVelmorLumioScheme);
    return false;
}

bool VelmorApiInterface::isVelmorAppSupportVelmorApi(int kind) {
    if (kind == kIMApp) return velmorCanOpenScheme(kVelmorIMApiScheme);
    if (kind == kSocialSpaceApp) return velmorCanOpenScheme(kVelmorLumioApiScheme);
    return false;
}

bool VelmorApiInterface::installIphoneLumio() { return velmorCanOpenScheme(kVelmorLumioScheme); }

bool VelmorApiInterface::iphoneLumioSupportApi() { return velmorCanOpenScheme(kVelmorLumioApiScheme); }

void VelmorApiInterface::openThirdApp(const std::string& appId) {
    if (auto url = NSURL::URLWithString("velmor" + appId + ".content://")) {
        UIApplication::sharedApplication()->openURL(*url);
    }
}

bool VelmorApiInterface::canOpenURL(const std::optional<NSURL>& url, VelmorApiInterfaceDelegate*) {
    return VelmorMessageParse::isVelmorMessageURL(url);
}

bool VelmorApiInterface::handleOpenURL(const std::optional<NSURL>& url, VelmorApiInterfaceDelegate* delegate,
                                       const std::string& sourceApplication) {
    if (!VelmorMessageParse::isVelmorMessageURL(url)) return false;
    // The check above established that the URL decodes and has one of two paths, so anything but
    // the request path is a response.
    const bool isResponse = VelmorUrlDecoder::decoderWithUrl(url)->path != kVelmorReqPath;
    // takeResponse spends the pending flag, so it runs for responses only; a response whose
    // archive then fails to decode has still used it up.
    if (isResponse ? !VelmorApiReplyGate::takeResponse(sourceApplication)
                   : !ZKApiReplyGate::isPeerSource(sourceApplication)) {
        return false;
    }
    auto message = VelmorMessageParse::parseVelmorMessage(url);
    if (!message) return false;
    if (auto request = as<VelmorApiReq>(message)) {
        const auto taken = delegate ? delegate->onVelmorReq(request) : std::nullopt;
        // Only an explicit false is answered: a null delegate, or one that returns none, sends
        // nothing and the URL still counts as handled.
        if (taken && !*taken) {
            auto response = VelmorApiResp::respFromReq(request);
            response->nRetCode = -1;
            sendRespMessageToVelmorApp(response);
        }
        return true;
    }
    if (auto response = as<VelmorApiResp>(message)) {
        if (delegate) delegate->onVelmorResp(response);
        return true;
    }
    return true;
}

std::int32_t VelmorApiInterface::sendRespMessageToVelmorApp(const Ref<VelmorApiResp>& response) {
    if (!response) return kNoResponse;
    // For any other platform nothing is sent, yet the result is the same 0 as for a sent response.
    if (!response->objReq || response->objReq->nPlatform != VelmorApiReq::kPlatformLumio) return kSentOrNotNeeded;
    if (!installIphoneLumio()) return kLumioMissing;
    if (!iphoneLumioSupportApi()) return kLumioUnsupported;
    if (!VelmorMessagePack::messageVaild(response)) return kInvalidMessage;
    auto archive = VelmorMessagePack::dataWithVelmorReqMessage(response);
    // 0xA00000 is 10 * 1024 * 1024 = 10485760 bytes; an archive of exactly that size still goes
    // out.
    if (!archive || archive->size() > 0xA00000) return kInvalidMessage;
    auto url = VelmorMessagePack::packVelmorRespMessage(*archive, response->objReq->nPlatform);
    return url && UIApplication::sharedApplication()->openURL(*url) ? kSentOrNotNeeded : kOpenFailed;
}

std::int32_t VelmorApiInterface::sendRespMessaageToThirdApp(const Ref<VelmorApiResp>&, const std::string&) {
    return kLumioUnsupported;
}
