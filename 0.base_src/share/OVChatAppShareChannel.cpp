/*
 * Turns a share message into one request to the chat app and turns the app's reply into the
 * share's outcome. The request is sent first and the completion is then left pending; the reply
 * returns as a URL, which handleOpenURL passes to the library with this object as delegate, and
 * onResp settles the pending share.
 */
#include "OVChatAppShareChannel.h"

#include "Objects/PXImageObject.h"
#include "Objects/PXMediaMessage.h"
#include "Objects/PXWebpageObject.h"
#include "Objects/SendMessageToPXReq.h"
#include "Objects/SendMessageToPXResp.h"
#include "PXApi.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "device/share/SocialShareClient.h"
#include "foundation/NSURL.h"
#include "storage/NSError.h"
#include "uikit/UIImage.h"

OVChatAppShareChannel::OVChatAppShareChannel(const std::string& chatAppId) : chatAppId_(chatAppId) {
    // An empty id registers nothing, and handleOpenURL then declines every URL.
    if (!chatAppId_.empty()) PXApi::registerApp(chatAppId_);
}

void OVChatAppShareChannel::share(long platformCode, const ShareMessage& message, const Ref<NSObject>&,
                                  Completion completion) {
    auto request = New<SendMessageToPXReq>();
    // Every code other than kCodeTimeline goes to a chat.
    request->scene = platformCode == kCodeTimeline ? kSceneTimeline : kSceneSession;
    // A web page wins over a picture, and text is sent only when there is neither.
    if (message.webPage) {
        auto media = PXMediaMessage::message();
        media->title = message.webPage->title;
        media->description = message.webPage->description;
        media->setThumbImage(message.webPage->thumbnail);
        auto page = PXWebpageObject::object();
        page->webpageUrl = message.webPage->webpageUrl;
        media->mediaObject = page;
        request->message = media;
    } else if (message.image && message.image->image) {
        auto media = PXMediaMessage::message();
        // Without a thumbnail of its own, the full picture serves as the preview.
        media->setThumbImage(message.image->thumbnail ? message.image->thumbnail : message.image->image);
        auto picture = PXImageObject::object();
        picture->imageData = UIImageJPEGRepresentation(message.image->image, 0.9);
        media->mediaObject = picture;
        request->message = media;
    } else {
        request->bText = true;
        request->text = message.text;
    }
    // A share still waiting for its answer is given up for the new one.
    if (!PXApi::isPXAppInstalled() || !PXApi::sendReq(request)) {
        // The completion goes either to refuse or to awaitAnswer, never to both.
        refuse(std::move(completion), "The chat app did not take the share");
        return;
    }
    awaitAnswer(std::move(completion), platformCode);
}

bool OVChatAppShareChannel::handleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    // The app is called back under a scheme equal to its chat-app id; returning false leaves other
    // URLs to other handlers.
    if (chatAppId_.empty() || url.scheme() != chatAppId_) return false;
    const std::string text = url.absoluteString();
    if (text.find("://platformId") == std::string::npos && text.find("://wapoauth") == std::string::npos &&
        text.find("://oauth") == std::string::npos)
        return false;
    return PXApi::handleOpenURL(url, this, sourceApplication);
}

void OVChatAppShareChannel::onResp(const Ref<BaseResp>& response) {
    // Other kinds of response, and answers arriving when no share is pending, are dropped.
    if (!dynamic_cast<SendMessageToPXResp*>(response.get()) || !isSharing()) return;
    if (response->errCode == 0) {
        answerPending(nullptr);
    } else if (response->errCode == -2) {
        answerPending(shareError(2, "The share was cancelled"));
    } else {
        answerPending(shareError(1, "The chat app could not send the share"));
    }
}
