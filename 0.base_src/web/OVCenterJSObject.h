#pragma once
// The page bridge `window.Orvyn` and the signature of web requests to the
// maker's web domain. One object per script context; it keeps only the two
// callbacks of its screen. Pages and the app sign with the same rule.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "script/ScriptContext.h"

class OVCenterJSObject : public NSObject {
public:
    using ShareCallBack = std::function<void(const std::string& title, const std::string& desc, const std::string& url)>;
    using ShareScreenshotCallBack = std::function<void()>;

    void setShareCallBack(ShareCallBack callback) { shareCallBack_ = std::move(callback); }
    void setShareSceenshotCallBack(ShareScreenshotCallBack callback) { shareSceenshotCallBack_ = std::move(callback); }

    // ---- visible to pages (the script names are these names) ----
    // The signed-in community user's session id; none for a guest.
    std::optional<std::string> getSessionId() const;
    // The device's identifier kept by the keychain store.
    std::string getUniqueId() const;
    // The Authorization value for the page's own request; `headersJson` is a
    // JSON object of header names to texts (entries that are not texts are
    // left out). "" for anything else or an empty object.
    std::string createAuthorization(const std::string& method, const std::string& path,
                                    const std::string& headersJson) const;
    // Shows the message in an alert (main queue, after a hop through a global queue).
    void alert(const std::string& message) const;
    std::optional<std::string> getCookie(const std::string& host) const;
    void share(const std::string& title, const std::string& desc, const std::string& url) const;
    std::string getVersion() const;
    void shareScreen() const;

    // The page-visible methods as native functions of a script context, which
    // then keeps the object.
    ScriptMethods scriptMethods();
    // Stores the object as the context's global "Orvyn" and sends the page's
    // window.alert to it. False when the context refused.
    static bool installInContext(ScriptContext& context, const Ref<OVCenterJSObject>& object);

    // ---- not visible to pages ----
    // The stored cookies whose domain is exactly `host`, "name=value" joined by
    // ";"; none for an empty host or when no cookie matches.
    static std::optional<std::string> getCookies(const std::string& host);
    // "KELV1 <key id>;<hex HMAC-SHA256>" of the canonical text (see the .cpp).
    static std::string genAuth(const std::string& path, const std::string& method,
                               const std::map<std::string, std::string>& headers);
    // The canonical text that genAuth signs.
    static std::string canonicalText(const std::string& path, const std::string& method,
                                     const std::map<std::string, std::string>& headers);
    static std::string hmacForKeyAndData(const std::string& key, const std::string& data);
    static std::string NSDataToHexString(const Bytes& data);

private:
    ShareCallBack shareCallBack_;
    ShareScreenshotCallBack shareSceenshotCallBack_;
};
