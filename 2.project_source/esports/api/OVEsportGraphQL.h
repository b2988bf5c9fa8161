#pragma once
// The frame every esports operation goes through: one GraphQL document as the
// body {"query": document}, posted to the esports endpoint (or the block-list
// endpoint), the reply raw or mapped, the tokens, and the two generic
// status/message mutation helpers.
//
// Documents are written with foundation/GraphQLText.h: every text value goes
// in through graphql::str, nothing else escapes.
//
// A document that carries a token argument goes over plain HTTP only to a
// loopback host; elsewhere the request fails at once with
// NSURLErrorAppTransportSecurityRequiresSecureConnection and nothing is sent.
//
// A document that carries the stored token and is refused for it (an expired
// or revoked token) signs in to the esports server again once and is sent
// again with the new token; refused again, or without a new token, it fails
// with kErrorTokenRefused. One written with an empty token (none is stored:
// the last sign-in failed, or none ran yet) while a community user is signed
// in waits for the sign-in it starts (or the one in the air) and goes with
// its token; when that sign-in fails, it fails with the sign-in's reason.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "network/OVBaseApiClient.h"

class OVEsportGraphQL {
public:
    using Success = OVBaseApiClient::Success;
    using Failure = OVBaseApiClient::Failure;
    // Decoded replies and the helpers report failures without arguments.
    using PlainFailure = std::function<void()>;
    using StatusMessageSuccess = std::function<void(bool ok, const std::optional<std::string>& message)>;
    using MessageStatusSuccess = std::function<void(const std::optional<std::string>& message, bool ok)>;

    // The error domain of requests the client refuses before sending.
    static constexpr const char* kErrorDomain = "OVEsportErrorDomain";
    // kErrorTokenRefused: the server refused the token, and again after one
    // new sign-in (or the server refused that sign-in). kErrorSessionNotRenewed:
    // the new sign-in needed a new community session and the community server
    // did not give one. kErrorSignInUnanswered: the new sign-in got no reply,
    // or one that neither signs in nor refuses. kErrorSignedOut: the player
    // signed out (or nobody is signed in), so no sign-in runs.
    enum ErrorCode : long {
        kErrorNoToken = 1,
        kErrorTokenRefused = 2,
        kErrorSessionNotRenewed = 3,
        kErrorSignInUnanswered = 4,
        kErrorSignedOut = 5,
    };
    static Ref<NSError> tokenRefusedError();
    // `reason`: what the community server said, when it said anything.
    static Ref<NSError> sessionNotRenewedError(const std::optional<std::string>& reason);
    // `reason`: what the transport said, when the request failed there.
    static Ref<NSError> signInUnansweredError(const std::optional<std::string>& reason);
    static Ref<NSError> signedOutError();
    // The reply code of a refused token.
    static constexpr std::int64_t kTokenRefusedCode = 401;

    // The main endpoint; the raw JSON reply to success.
    static void post(const std::string& document, Success success, Failure failure);
    // The main endpoint; the reply mapped onto `Rsp`.
    template <class Rsp>
    static void postMapped(const std::string& document, Success success, Failure failure) {
        postToEndpoint(mainEndpoint(), document, ModelClass::of<Rsp>(), std::move(success), std::move(failure));
    }
    // The block-list endpoint; the raw JSON reply.
    static void postBlockList(const std::string& document, Success success, Failure failure);
    static void postToEndpoint(const std::string& url, const std::string& document, ModelClass cls,
                               Success success, Failure failure);

    static std::string mainEndpoint();
    static std::string blockListEndpoint();

    // The stored token; "" when none is stored while a community user is
    // signed in (a document sent with it waits for the sign-in); none when
    // nobody is signed in.
    static std::optional<std::string> storedToken();
    // failure with kErrorNoToken on the main queue.
    static void failWithoutToken(const Failure& failure);
    // True when a reply (raw, or mapped onto an esports reply class) answers
    // kTokenRefusedCode.
    static bool replyRefusesToken(const Ref<NSObject>& reply);
    // The token into `token` ("" to wait for the sign-in, see above), or
    // false with `failure` called on the main queue (no request is made)
    // when nobody is signed in: for operations that need one.
    static bool withStoredToken(std::string& token, const Failure& failure);
    static bool withStoredToken(std::string& token, const PlainFailure& failure);

    // The generic mutation helpers. Post `params` (the body) to `urlstr`;
    // failure() for an HTTP failure, a reply that is not an object, or a
    // status missing or null at `successKey`. Otherwise ok = (status == 0; a
    // text "0" counts), with the message at `successKey` with ".status"
    // replaced by ".msg", or at `infoKey`.
    static void normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                             const std::string& successKey, StatusMessageSuccess success,
                                             PlainFailure failure);
    static void normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                             const std::string& successKey, const std::string& infoKey,
                                             MessageStatusSuccess success, PlainFailure failure);
    // The decoding of both helpers: none for a failure, else (ok, message).
    struct StatusReply {
        bool ok = false;
        std::optional<std::string> message;
    };
    static std::optional<StatusReply> decodeStatusReply(const Value& reply, const std::string& successKey,
                                                        const std::string& infoKey);
    // The message key the first helper reads.
    static std::string messageKeyOf(const std::string& successKey);

    // The body of every request.
    static Value body(const std::string& document);
    // True when the document names an argument `token` outside its string
    // literals.
    static bool documentCarriesToken(const std::string& document);
    // True when one of those arguments is the empty text.
    static bool documentAwaitsToken(const std::string& document);
    // The document with `token` in each of those arguments that is empty.
    static std::string documentWithToken(const std::string& document, const std::string& token);
    // True when a request to `url` may carry a token: https, or plain http to
    // a loopback host.
    static bool endpointMayCarryToken(const std::string& url);
};
