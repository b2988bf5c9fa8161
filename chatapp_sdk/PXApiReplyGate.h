#pragma once
// Which answers of the chat app the library takes: an answer only while a
// request of its kind is pending, once; a sign-in answer only with the state
// its request sent; and, when the system names the source, only from one of
// the chat apps' bundle ids (deployment setting "chatPeerBundleIds"). Requests
// of the chat app need only the source rule. Main thread.
#include <map>
#include <optional>
#include <string>

class PXApiReplyGate {
public:
    enum class Kind { Auth, Pay, HB, AddCard, ChooseCard, ChooseInvoice, TempSession, Webview, RankList, Pasteboard };

    static PXApiReplyGate& shared();
    static void resetForTesting();

    // A request of the kind went out; a sign-in names the state it sent.
    void expect(Kind kind, std::optional<std::string> state = std::nullopt);
    // It did not go out after all.
    void cancel(Kind kind) { pending_.erase(kind); }
    bool isPending(Kind kind) const { return pending_.count(kind) != 0; }
    // True when the answer is taken; the request is then over.
    bool take(Kind kind, const std::string& sourceApplication);
    // A sign-in answer with the echoed state: taken only when it matches.
    bool takeAuth(const std::optional<std::string>& echoedState, const std::string& sourceApplication);

    static bool isPeerSource(const std::string& sourceApplication);

private:
    std::map<Kind, std::optional<std::string>> pending_;
};
