#pragma once
// Which answers of the IM app the share library takes: a share outcome only
// while a share is pending, once, on the callback scheme the share named and,
// when the system tells the source, from one of the IM apps' bundle ids (the
// deployment setting "imPeerBundleIds"). Requests of the IM app ("/pick",
// "/view") need no pending share but the same scheme and source. Main thread.
#include <optional>
#include <string>

class NSURL;

class ZKApiReplyGate {
public:
    static ZKApiReplyGate& shared();
    static void resetForTesting();

    // A share URL went out naming this callback scheme.
    void expectShareReply(const std::string& callbackScheme);
    // The share URL did not go out after all.
    void cancelPending() { pendingScheme_.reset(); }
    bool isShareReplyPending() const { return pendingScheme_.has_value(); }
    // True when the outcome is taken; the pending share is then over.
    bool takeShareReply(const NSURL& url, const std::string& sourceApplication);
    // True when a request of the IM app may be handled.
    bool acceptRequest(const NSURL& url, const std::string& sourceApplication) const;

    // For requests: an IM app's bundle id, or none named.
    static bool isPeerSource(const std::string& sourceApplication);
    // For answers another app must confirm: an IM app's bundle id the system named.
    static bool isNamedPeerSource(const std::string& sourceApplication);

private:
    std::optional<std::string> pendingScheme_;
};
