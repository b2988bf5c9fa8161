#pragma once
// A session with the IM platform for one app id: the token, open id and
// expiry of the signed-in user, the open-API calls made with them (each
// answered through the session delegate), the union id and the open-id
// lookups. Main thread only; nothing is stored.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "Common/KWUiKit/SetHeadImageDelegate.h"
#include "KVAvoviViewDelegate.h"
#include "OpenApi/APIBaseDelegate.h"
#include "OpenApi/VelmorParams.h"
#include "OpenApi/VelmorRequestDelegate.h"
#include "OpenApi/VelmorSessionDelegate.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "foundation/NSDate.h"
#include "foundation/NSURL.h"

class APIBase;
class NSURL;
class APIResponse;
class KWAPIRequest;
class KWAPIRequestDelegate;
class KWAddAlbumDic;
class KWAddOneBlogDic;
class KWAddShareDic;
class KWAddTopicDic;
class KWCheckPageFansDic;
class KWSendStoryDic;
class KWSetUserHeadpic;
class KWUiKit;
class UIViewController;
class KWListPhotoDic;
class KWUploadPicDic;
class KVAvoviViewKit;
class NSTimer;
class NSURL;
class VelmorIncrAuthLogic;
class VelmorRequest;

class VelmorOAuth : public NSObject,
                    public VelmorSessionDelegate,
                    public VelmorRequestDelegate,
                    public APIBaseDelegate,
                    public SetHeadImageDelegate,
                    public KVAvoviViewDelegate,
                    public KWWebViewKitDelegate {
public:
    // An app id of more than 10 characters or with a non-digit gives an inert
    // session (no app id, no delegate); an empty one is "0".
    static Ref<VelmorOAuth> initWithAppId(const std::string& appId, Weak<VelmorSessionDelegate> delegate);
    ~VelmorOAuth() override;

    static std::string sdkVersion() { return "3.1"; }
    // The open API's root ("imOpenApiRoot"), its ticket base and OAuth base.
    static std::string openApiRoot();
    static std::string ticketBase() { return openApiRoot() + "api/"; }
    static std::string oauthBase() { return openApiRoot() + "oauth2.0/"; }

    const std::string& appId() const { return appId_; }
    Ref<VelmorSessionDelegate> sessionDelegate() const { return sessionDelegate_.lock(); }
    // Registers the delegate and this session with the app-switch registry;
    // null makes the registry forget the previous delegate.
    void setSessionDelegate(Weak<VelmorSessionDelegate> delegate);

    const std::optional<std::string>& accessToken() const { return accessToken_; }
    void setAccessToken(std::optional<std::string> token);
    const std::optional<std::string>& openId() const { return openId_; }
    void setOpenId(std::optional<std::string> openId);
    const std::optional<NSDate>& expirationDate() const { return expirationDate_; }
    void setExpirationDate(std::optional<NSDate> date) { expirationDate_ = date; }
    const std::optional<std::string>& uin() const { return uin_; }
    void setUin(std::optional<std::string> uin);
    const std::optional<std::string>& skey() const { return skey_; }
    void setSkey(std::optional<std::string> skey) { skey_ = std::move(skey); }
    const std::optional<std::string>& userNick() const { return userNick_; }
    const std::optional<std::string>& unionid() const { return unionid_; }
    bool userGetUserInfo() const { return userGetUserInfo_; }
    void setUserGetUserInfo(bool on) { userGetUserInfo_ = on; }
    const Ref<VelmorRequest>& request() const { return request_; }
    const std::map<std::string, Ref<APIBase>>& apiRequests() const { return apiRequests_; }

    // Valid with the ticket pair, or with a token whose expiry is still ahead.
    bool isSessionValid() const;
    bool isOpenIdValid() const;
    // Forgets token, open id and expiry; velmorDidLogout goes to the session
    // delegate, or to `fallback` without one.
    void logout(Weak<VelmorSessionDelegate> fallback = {});
    // MD5 of salt, "%%", token, app id, open id and tag ("(null)" for what is missing).
    std::string localEncrytedToken() const;

    // Open-id lookup of the web sign-in waiting under `serial`.
    bool getOpenId(const std::string& serial);

    // --- the web sign-in (VelmorOAuth+Web.cpp) ---
    // The web road: the platform's authorize page in the library's own
    // window, its outcome told to `delegate`. False, and no callback, when the
    // app does not declare its "velmor" + app id scheme (an alert says so);
    // false after velmorDidNotNetWork without network. The flag changes
    // nothing: the page is always shown in the app.
    bool authorizeWithVelmorAppAuthInSafari(bool inSafari, const std::vector<std::string>& permissions,
                                            const Value& extraParams, Weak<VelmorLoginDelegate> delegate);
    bool authorizeWithVelmorAppAuthInSafari(bool inSafari, const std::vector<std::string>& permissions,
                                            Weak<VelmorLoginDelegate> delegate);
    // A reply URL that is not the registry's own: false when the web page
    // consumed it, else the version-1 interface's answer. The source is the
    // bundle id the system names ("" when it names none).
    bool handleOpenURL(const NSURL& url, const std::string& sourceApplication = "");
    // Whether the web page would take the URL (false without a page).
    bool oldCanhandleOpenURL(const NSURL& url) const;
    // "velmor" + app id + "://" + redirectURI.
    std::string getOwnBaseUrl() const;
    // The platform's public web-site host unless one was set.
    std::string redirectURI() const;
    void setRedirectURI(std::string redirect) { redirectURI_ = std::move(redirect); }
    // 0 client-side token, 1 server-side code.
    std::int32_t authMode() const { return authMode_; }
    void setAuthMode(std::int32_t mode) { authMode_ = mode; }
    const Ref<KVAvoviViewKit>& loginViewKit() const { return loginViewKit_; }
    const std::optional<std::string>& encryToken() const { return encryToken_; }
    // A non-empty token is also written for the platform's pages.
    void setEncryToken(std::optional<std::string> token);
    // Always none: the encrypted token is not handed out under this name.
    std::optional<std::string> encrytoken() const { return std::nullopt; }
    // Everything else a sign-in reply carried.
    const Value& passData() const { return passData_; }
    void setPassData(Value data) { passData_ = std::move(data); }
    // Delegates waiting for a web sign-in or its open-id lookup, by serial.
    const std::map<std::string, Weak<VelmorLoginDelegate>>& loginDict() const { return loginDict_; }
    // Network watch while the page is up: false when there is no network.
    bool startNetworkWatch();
    void stopNetworkWatch();
    bool isWatchingNetwork() const { return timer_ != nullptr; }

    // As delegate of its web sign-in page.
    void loginViewKitDidSucceedLogin(KVAvoviViewKit& view, const std::string& serial) override;
    void loginViewKitDidFailuredWithError(KVAvoviViewKit& view, const Ref<NSError>& error,
                                          const std::string& serial) override;
    std::optional<bool> loginViewKitShouldAutorotateToInterfaceOrientation(KVAvoviViewKit& view,
                                                                           UIInterfaceOrientation orientation) override;
    std::optional<UIInterfaceOrientationMask> supportedInterfaceOrientationsWithLoginWebkit(KVAvoviViewKit& view) override;
    std::optional<bool> shouldAutorotateWithLoginWebkit(KVAvoviViewKit& view) override;
    // Token renewal's companions: the union id, and a sign-in whose token came from elsewhere.
    bool RequestUnionId();
    void velmorDialogLogin(const std::string& accessToken, NSDate expirationDate);

    // Request shortcuts: the session's credentials added, the request kept as `request`.
    Ref<VelmorRequest> openUrl(const std::string& url, VelmorParams params, const std::string& httpMethod,
                               Weak<VelmorRequestDelegate> delegate);
    Ref<VelmorRequest> requestWithGraphPath(const std::string& path, VelmorParams params,
                                            const std::string& httpMethod, Weak<VelmorRequestDelegate> delegate);
    Ref<VelmorRequest> requestWithMethodName(const std::string& method, VelmorParams params,
                                             const std::string& httpMethod, Weak<VelmorRequestDelegate> delegate);
    // Takes "method" out of the parameters; none without it.
    Ref<VelmorRequest> requestWithParams(VelmorParams params, Weak<VelmorRequestDelegate> delegate);
    // By value: cancelling clears the request key the caller may pass.
    void cancelWithRequestKey(std::string key);
    void deleteAPIRequestBySeq(const std::string& key);
    static std::map<std::string, std::string> parseURLParams(const std::string& query);
    static std::optional<std::string> stringByKWOSDKReplacingHtmlEscapes(const std::optional<std::string>& text);

    // A navigation of a share page the open-API calls show: a URL on the
    // session's own scheme ("velmor" + app id) is the page's reply; it closes
    // the page (closePage), reaches the session delegate and is not loaded
    // (false). Any other URL loads (true).
    bool sharePageShouldStartLoad(const NSURL& url, const std::function<void()>& closePage);
    // The navigation decision of those pages: replies close the kit's page.
    std::optional<bool> webViewKitShouldStartLoadWithRequest(KWWebViewKit& kit, const NSURLRequest& request,
                                                             UIWebViewNavigationType type) override;

    // Caller-built requests.
    Ref<KWAPIRequest> cgiRequestWithURL(const std::string& url, const std::string& method, const VelmorParams& params,
                                        Weak<KWAPIRequestDelegate> callback);
    bool sendAPIRequest(const Ref<KWAPIRequest>& request, Weak<KWAPIRequestDelegate> callback);
    // Cancels the running call whose user data is that very object.
    bool cancel(const Ref<NSObject>& userData);
    void cancelAllAPIRequest();
    // Whether a reply refused for a missing permission is delivered; the host
    // may start incrAuthWithPermissions from its answer.
    bool velmorNeedPerformIncrAuth(const std::vector<std::string>& permissions);
    bool velmorNeedPerformReAuth();

    // --- token renewal (VelmorOAuth+IncrAuth.cpp) ---
    // Widens the signed-in user's permissions; false for an empty list or
    // without a token. The outcome arrives as velmorDidUpdate or
    // velmorFailedUpdate (1 failed, 2 cancelled, 3 no network).
    bool incrAuthWithPermissions(const std::vector<std::string>& permissions);
    // Signs in again with this list, outcome as above.
    bool reauthorizeWithPermissions(const std::vector<std::string>& permissions);
    // The renewal's delegate has told its outcome and may go.
    void incrAuthFinished(const VelmorIncrAuthLogic& logic);
    const Ref<VelmorIncrAuthLogic>& incrAuthLogic() const { return incrAuthLogic_; }

    // The open-API calls; false (nothing sent) without a valid session and open id.
    bool getUserInfo();
    bool getListAlbum();
    bool getVipInfo();
    bool getVipRichInfo();
    bool getListPhotoWithParams(const Ref<KWListPhotoDic>& params);
    bool addShareWithParams(const Ref<KWAddShareDic>& params);
    bool uploadPicWithParams(const Ref<KWUploadPicDic>& params);
    bool addAlbumWithParams(const Ref<KWAddAlbumDic>& params);
    bool addOneBlogWithParams(const Ref<KWAddOneBlogDic>& params);
    bool checkPageFansWithParams(const Ref<KWCheckPageFansDic>& params);
    bool addTopicWithParams(const Ref<KWAddTopicDic>& params);

    // The avatar screen in the kit's window, or into `viewController` for the
    // host to present; an oversized or missing picture is answered with
    // code 65536 through setUserHeadpicResponse instead.
    bool setUserHeadpic(const Ref<KWSetUserHeadpic>& params);
    bool setUserHeadpic(const Ref<KWSetUserHeadpic>& params, Ref<UIViewController>& viewController);
    // The screen's picture: uploaded to "user/set_user_face"; its request number, or -1.
    std::int32_t didFinishedSetUserLocalPic(SetHeadImageViewController& screen, const Ref<UIImage>& image,
                                            const std::string& fileName) override;
    // The screen is done: it closes a tenth of a second later.
    bool didCancelled(std::int32_t seq) override;
    void onTimerCloseKwWindow();
    const Ref<KWUiKit>& kwUiKit() const { return kwUiKit_; }

    // The social requests: the platform's page, or a command to the
    // social-space app from its level 4 on. False after a refused check, and
    // when the page cannot be found.
    bool checkSendStoryParam(const Ref<KWSendStoryDic>& story, const std::vector<std::string>& friends);
    bool sendStory(const Ref<KWSendStoryDic>& story, const Value& friendList);
    bool sendAppInvitationWithDescription(const std::optional<std::string>& desc,
                                          const std::optional<std::string>& imageURL,
                                          const std::optional<std::string>& source);
    bool sendChallenge(const std::optional<std::string>& receiver, const std::optional<std::string>& type,
                       const std::optional<std::string>& imageURL, const std::optional<std::string>& message,
                       const std::optional<std::string>& source);
    bool sendGiftRequest(const std::optional<std::string>& receiver, const std::optional<std::string>& exclude,
                         const std::optional<std::string>& specified, bool only, const std::optional<std::string>& type,
                         const std::optional<std::string>& title, const std::optional<std::string>& message,
                         const std::optional<std::string>& imageURL, const std::optional<std::string>& source);
    // The file address of the library's page "local.html", none when missing.
    static std::optional<std::string> localPageURL();

    // The JSON object or array of a text; null for none or anything else.
    static Value JSONValue(const std::optional<std::string>& text);
    // A JSONP reply ("callback( {...} );") without its wrapper; other texts as they are.
    static std::string unwrapJsonp(const std::string& text);

    // ---- sign-in roads (VelmorOAuth+AppSwitch.cpp) ----
    static std::string sdkSubVersion() { return "3"; }
    static bool isLiteSDK() { return false; }
    // The registry's state: 0 idle, 1 waiting for the IM app, 2 web sign-in under way.
    static std::int32_t authorizeState();
    // Must run on the main thread. The in-Safari flag changes nothing.
    bool authorize(const std::vector<std::string>& permissions, bool inSafari = false);
    bool authorize(const std::vector<std::string>& permissions, const std::optional<std::string>& localAppId,
                   bool inSafari);
    // The app switch when the IM app can take it, else the web page; the
    // outcome reaches `delegate` only. Always true.
    bool authorizeWithPermissions(const std::vector<std::string>& permissions, const Value& extraParams,
                                  const Weak<VelmorLoginDelegate>& delegate, bool inSafari);
    // Reply URLs of the IM app; `sourceApplication` is who opened the URL ("" unknown).
    static bool HandleOpenURL(const NSURL& url, const std::string& sourceApplication = "");
    static bool CanHandleOpenURL(const NSURL& url);
    static int iphoneZKVersion();
    static bool iphoneZKInstalled();
    static bool iphoneZKSupportSSOLogin();
    static bool iphoneLumioInstalled();
    static bool iphoneLumioSupportSSOLogin();
    const std::optional<std::string>& localAppId() const { return localAppId_; }
    const std::vector<std::string>& permissions() const { return permissions_; }

    // Relays of its own sign-ins to the session delegate.
    void velmorDidLogin() override;
    void velmorDidNotLogin(bool cancelled) override;
    void velmorDidNotNetWork() override;
    void velmorDidUpdate(VelmorOAuth& session) override;
    void velmorFailedUpdate(std::int32_t reason) override;

    // As delegate of a plain request (the dialog sign-in's open-id lookup).
    void requestDidLoad(VelmorRequest& request, const Value& result, const Bytes& data) override;
    void requestDidFailWithError(VelmorRequest& request, const Ref<NSError>& error) override;
    void apiBaseDidSendBodyData(APIBase& call, std::int64_t bytesWritten, std::int64_t totalBytesWritten,
                                std::int64_t totalExpected) override;

private:
    using Completion = std::function<void(const Ref<APIResponse>&)>;
    using SessionCallback = void (VelmorSessionDelegate::*)(const Ref<APIResponse>&);
    bool startServerCall(const std::string& path, const std::string& method, const Ref<KWAPIRequest>& record,
                         Completion completion, bool withProgress);
    // A completion that takes the call out of the table and passes the answer on.
    Completion relayTo(SessionCallback callback, bool convert);
    void onCGIRequestDidResponse(const Ref<APIResponse>& response);
    void getOpenIdResponse(const Ref<APIResponse>& response);
    void getUnionIdResponse(const Ref<APIResponse>& response);
    // Takes the call out of the table; false for no response.
    bool completed(const Ref<APIResponse>& response);
    void getUserInfoDone(const Ref<APIResponse>& response);
    void getUserInfoNotUserDone(const Ref<APIResponse>& response);
    // The screens' half (VelmorOAuth+Kit.cpp).
    Ref<KWUiKit> ensureUiKit();
    bool showHeadpicScreen(const Ref<KWSetUserHeadpic>& params, Ref<UIViewController>* viewController);
    void setUserHeadpicResponse(const Ref<APIResponse>& response);
    void getUserInfoNotUserToKit();
    bool nonEmptyTicket() const { return uin_ && !uin_->empty() && skey_ && !skey_->empty(); }
    bool showSocialPage(const Value& params, const std::string& title);
    Value socialPageCommon(const std::string& iface) const;
    Value socialCommandCommon() const;
    // A command to the social-space app from its level 4 on, else the page.
    bool sendSocialRequest(const std::string& iface, const Value& command, const Value& page, const std::string& title);

    std::string appId_;
    Weak<VelmorSessionDelegate> sessionDelegate_;
    std::optional<std::string> accessToken_;
    std::optional<std::string> openId_;
    std::optional<NSDate> expirationDate_;
    std::optional<std::string> uin_;
    std::optional<std::string> skey_;
    std::optional<std::string> userNick_;
    std::optional<std::string> unionid_;
    bool userGetUserInfo_ = true;
    Ref<VelmorRequest> request_;
    std::map<std::string, Ref<APIBase>> apiRequests_;
    std::map<std::string, Weak<VelmorLoginDelegate>> loginDict_;
    Ref<KWUiKit> kwUiKit_;
    // Held from the start of a renewal until its outcome was told.
    Ref<VelmorIncrAuthLogic> incrAuthLogic_;
    Ref<NSTimer> closeTimer_;

    // The web sign-in's own state.
    void onNetworkCheck();
    static void showNetworkAlert();
    // Detaches the page and stops the watch when the session goes.
    void tearDownWebSignIn();
    std::string redirectURI_;
    std::int32_t authMode_ = 0;
    Ref<KVAvoviViewKit> loginViewKit_;
    std::optional<std::string> encryToken_;
    Value passData_;
    Ref<NSTimer> timer_;
    std::optional<std::string> localAppId_;
    std::vector<std::string> permissions_;
    bool observingActive_ = false;
    // Registers with the app-switch registry and watches the app come back.
    void startAppSwitch();
    void stopAppSwitch();
};
