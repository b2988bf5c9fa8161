#pragma once
// The web sign-in page: builds the platform's authorize address, shows it in
// a web view kit window, and reads the outcome from the addresses the page
// navigates to (the token redirect, matched by prefix; the cancel address;
// the browser-mode hint). In browser mode the token comes back XOR-coded in
// a callback URL with a per-attempt random key. Outcomes go to the
// `loginDelegate` (the session), named by the attempt's serial; each attempt
// is reported once. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "KVAvoviViewDelegate.h"
#include "OpenApi/VelmorLoginDelegate.h"
#include "core/Value.h"
#include "foundation/NSDate.h"

class NSURL;

class KVAvoviViewKit : public KWWebViewKit, public KWWebViewKitDelegate {
public:
    // Lifetime given to a token whose redirect names none.
    static constexpr double kAvoviDefaultTokenSeconds = 30.0 * 24 * 60 * 60;

    KVAvoviViewKit() = default;
    KVAvoviViewKit(std::string appId, std::optional<std::string> redirectURI, std::vector<std::string> permissions,
                   Weak<KVAvoviViewDelegate> loginDelegate);

    void openWithAppId(const std::string& appId, const std::optional<std::string>& redirectURI,
                       const std::vector<std::string>& permissions, Weak<KVAvoviViewDelegate> loginDelegate);
    bool open();
    // The in-page sign-in; false without an app id.
    bool openWithExtraParams(const Value& extraParams);
    void openWithSafari();
    // The browser-mode sign-in: shown only when the app declares its own
    // scheme; without it the attempt fails at once.
    void openWithSafariAndExtraParams(const Value& extraParams);
    // Whether the URL is a callback of this view.
    bool canHandleOpenURL(const NSURL& url) const;
    // Consumes a callback URL of a pending browser-mode attempt opened by
    // another app: only one the system names among the IM apps.
    bool handleOpenURL(const NSURL& url, const std::string& sourceApplication);
    // "velmor" + app id + "://" + redirect.
    std::string getOwnBaseUrl() const;
    // Base alone without parameters; else "?k=v&…", values escaped, in order.
    static std::string generateUrlString(const std::string& base, const Value& params);
    // Splits at "&" and "="; values percent-decoded; null for no text.
    static std::optional<std::map<std::string, std::string>> parseURLParams(const std::optional<std::string>& text);
    void doJsFun(const std::string& script);
    void setAuthorData(const std::string& appId, const std::optional<std::string>& redirectURI,
                       const std::vector<std::string>& permissions);
    void clearData();
    void cleanUp();
    // A new window for the address; the page it replaces tells nothing.
    void openWithUrl(const std::string& url, const std::string& title, Weak<KWWebViewKitDelegate> delegate);
    static bool isNewZKBrowserInstall();
    static bool isOldZKBrowserInstall();

    const std::optional<std::string>& accessToken() const { return accessToken_; }
    const std::optional<std::string>& openId() const { return openId_; }
    const std::optional<NSDate>& expirationDate() const { return expirationDate_; }
    const std::optional<std::string>& encryToken() const { return encryToken_; }
    const std::optional<std::string>& payToken() const { return payToken_; }
    const Value& passData() const { return passData_; }
    const std::string& appId() const { return appId_; }
    const std::optional<std::string>& redirectURI() const { return redirectURI_; }
    const std::vector<std::string>& permissions() const { return permissions_; }
    Ref<KVAvoviViewDelegate> loginDelegate() const { return loginDelegate_.lock(); }
    void setLoginDelegate(Weak<KVAvoviViewDelegate> delegate) { loginDelegate_ = std::move(delegate); }
    Ref<VelmorLoginDelegate> nevavoviDelegate() const { return nevavoviDelegate_.lock(); }
    void setNevavoviDelegate(Weak<VelmorLoginDelegate> delegate) { nevavoviDelegate_ = std::move(delegate); }
    const std::string& serial() const { return serial_; }
    void setSerial(std::string serial) { serial_ = std::move(serial); }
    const std::optional<std::string>& errorUrl() const { return errorUrl_; }
    // A browser-mode attempt waiting for its callback.
    struct BrowserAttempt {
        std::string tokenKey;
        Weak<VelmorLoginDelegate> delegate;
    };
    // Browser-mode attempts waiting for their callback, by serial.
    const std::optional<std::map<std::string, BrowserAttempt>>& loginDict() const { return loginDict_; }
    const Value& extraParams() const { return extraParams_; }
    void setExtraParams(Value params) { extraParams_ = std::move(params); }
    std::int32_t authMode() const { return authMode_; }
    void setAuthMode(std::int32_t mode) { authMode_ = mode; }
    bool isBrowserError() const { return isBrowserError_; }
    bool isUserCancel() const { return isUserCancel_; }

    // As its own kit's delegate.
    void webViewKitDidFinishedWithError(KWWebViewKit& kit, const Ref<NSError>& error) override;
    void webViewKitDidLoadWithContentError(KWWebViewKit& kit, const Ref<NSError>& error) override;
    void webViewKitDidLoadWithNetworkError(KWWebViewKit& kit, const Ref<NSError>& error) override;
    std::optional<bool> webViewKitShouldStartLoadWithRequest(KWWebViewKit& kit, const NSURLRequest& request,
                                                             UIWebViewNavigationType type) override;
    std::optional<bool> webViewKitShouldAutorotateToInterfaceOrientation(KWWebViewKit& kit,
                                                                         UIInterfaceOrientation orientation) override;
    std::optional<UIInterfaceOrientationMask> supportedInterfaceOrientationsWithWebkit(KWWebViewKit& kit) override;
    std::optional<bool> shouldAutorotateWithWebkit(KWWebViewKit& kit) override;

private:
    // The redirect without its scheme; the public web site when none was given.
    std::string redirectWithoutScheme() const;
    static std::string authorizeAddress();
    // Opens the browser-mode page; false when it cannot come back.
    bool startBrowserMode(const Value& extraParams);
    // The common parameters of both modes, then the SDK information, the
    // extra parameters and the scope.
    Value authorizeParams(Value head, const Value& extraParams) const;
    void takeTokenRedirect(const std::string& url);
    // Whether the page shown is one of the platform's own https pages.
    bool pageIsPlatforms() const;
    // A callback of a pending browser-mode attempt, its source checked.
    bool takeCallback(const NSURL& url);
    // A token handed over by any other page fails the attempt.
    void refuseForeignHandOver();
    // Tells the attempt's failure now and closes the page.
    void failAttempt(const Ref<NSError>& error);
    void reportSuccess(const std::string& serial);
    void reportFailure(const Ref<NSError>& error, const std::string& serial);

    std::optional<std::string> accessToken_;
    std::optional<std::string> openId_;
    std::optional<NSDate> expirationDate_;
    std::optional<std::string> encryToken_;
    std::optional<std::string> payToken_;
    Value passData_;
    std::string appId_;
    std::optional<std::string> redirectURI_;
    std::vector<std::string> permissions_;
    Weak<KVAvoviViewDelegate> loginDelegate_;
    Weak<VelmorLoginDelegate> nevavoviDelegate_;
    std::string serial_;
    std::optional<std::string> errorUrl_;
    std::optional<std::map<std::string, BrowserAttempt>> loginDict_;
    Value extraParams_;
    std::int32_t authMode_ = 0;
    bool isBrowserError_ = false;
    bool isUserCancel_ = false;
    // The attempt whose outcome was told already (a browser success is told once).
    std::optional<std::string> reportedSerial_;
};
