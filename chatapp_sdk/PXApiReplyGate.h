#pragma once
// Which answers of the chat app the library takes: an answer only while a
// request of its kind is pending, once; a sign-in answer only with the state
// its request sent; and only from one of the chat apps' bundle ids the system
// names (deployment setting "chatPeerBundleIds"): an answer from an unnamed
// source completes nothing. Requests of the chat app need only the source rule
// (an unnamed source passes there). Main thread.
#include <map>
#include <optional>
#include <string>

class PXApiReplyGate {
public:
    // Pasteboard: a message shared on the pasteboard; the chat rooms answer
    // on the pasteboard too, each with its own kind.
    enum class Kind {
        Auth, Pay, HB, AddCard, ChooseCard, ChooseInvoice, TempSession, Webview, RankList, Pasteboard,
        CreateChatRoom, JoinChatRoom
    };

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
    // The web sign-in's own page comes back from this app, not the chat app.
    bool takeAuth(const std::optional<std::string>& echoedState, const std::string& sourceApplication,
                  bool fromOwnPage = false);

    // For requests of the chat app: a chat app's bundle id, or none named.
    static bool isPeerSource(const std::string& sourceApplication);
    // For answers: a chat app's bundle id the system named.
    static bool isNamedPeerSource(const std::string& sourceApplication);

private:
    bool takeFrom(Kind kind, bool sourceAccepted);

    std::map<Kind, std::optional<std::string>> pending_;
};
