/*
 * Posts GraphQL documents to the esports server and takes care of the sign-in token written inside
 * them. The public entry points meet in postToEndpoint, which checks the URL, then waits for a
 * sign-in, posts once, or posts with a single retry after a refused token. It finds tokens by
 * reading the document text, so text values must be written with graphql::str for the search and
 * the replacement to match. No state is kept here: the current OVEsportSessionSource is asked at
 * each step. The status helpers add decoding of the raw reply on top of the same path.
 */
#include "esports/api/OVEsportGraphQL.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportSessionSource.h"
#include "esports/model/OVEsportBaseModel.h"
#include "foundation/GraphQLText.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "foundation/WholeNumber.h"
#include "network/http/NSURLError.h"
#include "session/OVAppConstant.h"
#include "storage/NSError.h"

namespace {

void esportFailLater(const OVEsportGraphQL::Failure& failure, Ref<NSError> error) {
    if (!failure) return;
    // Queued rather than called, so a caller on the main queue gets its failure after its own call
    // has returned. The operation is null, and the callback is copied to outlive the caller.
    DispatchQueue::main()->async([failure, error] { failure(nullptr, error); });
}

void esportFailLater(const OVEsportGraphQL::PlainFailure& failure) {
    if (!failure) return;
    DispatchQueue::main()->async([failure] { failure(); });
}

Ref<NSError> esportNoTokenError() {
    return NSError::make(OVEsportGraphQL::kErrorDomain, OVEsportGraphQL::kErrorNoToken,
                         "Not signed in to the esports server.");
}

// `text`, then what the other side said, when it said anything.
Ref<NSError> esportErrorWithReason(long code, std::string text, const std::optional<std::string>& reason) {
    if (reason && !reason->empty()) text += " " + *reason;
    return NSError::make(OVEsportGraphQL::kErrorDomain, code, std::move(text));
}

// The stored token when `document` carries it as a text value; "" otherwise.
std::string esportStoredTokenIn(const std::string& document) {
    const auto source = OVEsportSessionSource::current();
    const std::string token = source ? source->esportStoredToken().value_or("") : "";
    // Looks for the token in the form graphql::str writes, the same form the retry in
    // postToEndpoint replaces, so a token found here can be swapped there. A document holding some
    // other token gives "" and gets no retry.
    if (token.empty() || document.find(graphql::str(token)) == std::string::npos) return "";
    return token;
}

// A document with the token a sign-in has just handed out: refused, it fails
// without another sign-in.
void esportPostWithNewToken(const std::string& url, const std::string& document, ModelClass cls,
                            const OVEsportGraphQL::Success& success, const OVEsportGraphQL::Failure& failure) {
    OVBaseApiClient::post(
        url, OVEsportGraphQL::body(document), cls,
        [success, failure](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& reply) {
            // A refusal goes to failure only; success is not called with it even when no failure
            // callback was given.
            if (OVEsportGraphQL::replyRefusesToken(reply)) {
                if (failure) failure(operation, OVEsportGraphQL::tokenRefusedError());
            } else if (success) {
                success(operation, reply);
            }
        },
        failure);
}

bool esportLoopbackHost(std::string host) {
    // An IPv6 host may come in brackets, so "[::1]" is cut to "::1" before the comparison. The
    // size test comes first because front and back need a non-empty string.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    host = str::lowercase(host);
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8, written as a dotted IPv4 address.
    const auto parts = str::components(host, ".");
    if (parts.size() != 4 || parts[0] != "127") return false;
    for (const auto& part : parts) {
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    return true;
}

}  // namespace

Ref<NSError> OVEsportGraphQL::tokenRefusedError() {
    return NSError::make(kErrorDomain, kErrorTokenRefused, "The esports server refused the sign-in.");
}

Ref<NSError> OVEsportGraphQL::sessionNotRenewedError(const std::optional<std::string>& reason) {
    return esportErrorWithReason(kErrorSessionNotRenewed, "The community server did not renew the session.", reason);
}

Ref<NSError> OVEsportGraphQL::signInUnansweredError(const std::optional<std::string>& reason) {
    return esportErrorWithReason(kErrorSignInUnanswered, "The esports server gave the sign-in no answer it could read.",
                                 reason);
}

Ref<NSError> OVEsportGraphQL::signedOutError() {
    return NSError::make(kErrorDomain, kErrorSignedOut, "The player is signed out of the community.");
}

std::string OVEsportGraphQL::mainEndpoint() { return kEsportApiUrl(); }

std::string OVEsportGraphQL::blockListEndpoint() { return kEsportPlainApiUrl(); }

Value OVEsportGraphQL::body(const std::string& document) { return Value{{"query", document}}; }

namespace {

// Where the value of each argument named `token` starts: the name outside
// string literals, then a colon.
std::vector<std::size_t> esportTokenValues(const std::string& document) {
    // Walks the text once and tracks whether it is inside a string literal. In {a(token:"")} the
    // name starts at 3 and the colon is at 8, so the recorded position is 9, the opening quote.
    std::vector<std::size_t> values;
    bool inString = false;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const char c = document[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string early and expose its
            // text to the name search.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // Near the end of the document compare sees fewer than five characters and simply finds no
        // match.
        if (document.compare(i, 5, "token") != 0) continue;
        // The name must stand alone: "my_token:" fails here on the underscore, and "tokens:" fails
        // below because an s follows instead of a colon. The cast to unsigned char is needed since
        // isalnum is undefined for negative values, which bytes outside ASCII can be.
        const bool startsName = i == 0 || !(std::isalnum(static_cast<unsigned char>(document[i - 1])) ||
                                            document[i - 1] == '_');
        std::size_t j = i + 5;
        while (j < document.size() && std::isspace(static_cast<unsigned char>(document[j]))) ++j;
        if (!startsName || j >= document.size() || document[j] != ':') continue;
        ++j;
        while (j < document.size() && std::isspace(static_cast<unsigned char>(document[j]))) ++j;
        // The position can equal the document's length when nothing follows the colon. The loop
        // goes on from the name, not from here, so the value itself is still scanned as a string.
        values.push_back(j);
    }
    return values;
}

// A position at the very end is valid for compare and gives false.
bool esportEmptyTokenAt(const std::string& document, std::size_t at) { return document.compare(at, 2, "\"\"") == 0; }

}  // namespace

// An empty token counts as well, which is why postToEndpoint checks the URL even for a document
// still waiting for its token.
bool OVEsportGraphQL::documentCarriesToken(const std::string& document) { return !esportTokenValues(document).empty(); }

bool OVEsportGraphQL::documentAwaitsToken(const std::string& document) {
    const auto values = esportTokenValues(document);
    return std::any_of(values.begin(), values.end(), [&](std::size_t at) { return esportEmptyTokenAt(document, at); });
}

std::string OVEsportGraphQL::documentWithToken(const std::string& document, const std::string& token) {
    std::string filled = document;
    const auto values = esportTokenValues(document);
    // From the end, so that the positions before stay where they were.
    for (auto at = values.rbegin(); at != values.rend(); ++at) {
        // Only empty values are filled: with token abc, {a(token:"")} becomes {a(token:"abc")},
        // while an argument that already has a value keeps it.
        if (esportEmptyTokenAt(filled, *at)) filled.replace(*at, 2, graphql::str(token));
    }
    return filled;
}

bool OVEsportGraphQL::endpointMayCarryToken(const std::string& url) {
    const auto parsed = NSURL::URLWithString(url);
    // A URL that cannot be parsed counts as one that may not carry a token, so the request is
    // refused rather than sent.
    if (!parsed) return false;
    const std::string scheme = str::lowercase(parsed->scheme());
    if (scheme == "https") return true;
    return scheme == "http" && esportLoopbackHost(parsed->host());
}

void OVEsportGraphQL::postToEndpoint(const std::string& url, const std::string& document, ModelClass cls,
                                     Success success, Failure failure) {
    // Comes before everything else, so a URL that may not carry a token neither receives one nor
    // starts a sign-in.
    if (documentCarriesToken(document) && !endpointMayCarryToken(url)) {
        esportFailLater(failure, NSError::make(NSURLErrorDomain, NSURLErrorAppTransportSecurityRequiresSecureConnection,
                                               "A token goes over plain HTTP only to this device."));
        return;
    }
    const bool carriesToken = documentCarriesToken(document);
    const auto source = OVEsportSessionSource::current();
    // All of these must hold for the request to wait: a token argument left empty, a signed-in
    // user and no stored token. Without a signed-in user there is nobody to sign in again, so the
    // document goes on to the plain post below.
    if (carriesToken && source && source->esportSignedInUser() && source->esportStoredToken().value_or("").empty() &&
        documentAwaitsToken(document)) {
        // Written without a token (none is stored): it waits for the sign-in
        // it starts, as a refused one does, instead of failing at once.
        source->esportSignInAgain(
            [url, document, cls, success, failure](const std::optional<std::string>& fresh, const Ref<NSError>& why) {
                // The reason given by the sign-in is passed on when there is one; the general
                // no-token error is only the fallback.
                if (!fresh || fresh->empty()) {
                    esportFailLater(failure, why ? why : esportNoTokenError());
                    return;
                }
                // Sent through the helper that does not sign in again, so one request causes at
                // most one sign-in.
                esportPostWithNewToken(url, documentWithToken(document, *fresh), cls, success, failure);
            });
        return;
    }
    // Empty for a document without a token argument, and also when its token is not the stored
    // one.
    const std::string token = carriesToken ? esportStoredTokenIn(document) : "";
    if (token.empty()) {
        // No retry on this path: the reply goes to the caller's success as it is, without a test
        // for a refused token.
        OVBaseApiClient::post(url, body(document), cls, std::move(success), std::move(failure));
        return;
    }
    // Refused: one new sign-in, then the same document with the new token.
    auto retry = [url, document, token, cls, success, failure](const Ref<HTTPRequestOperation>& operation,
                                                               const Ref<NSObject>& reply) {
        if (!replyRefusesToken(reply)) {
            if (success) success(operation, reply);
            return;
        }
        // Asked for again because the session source may have changed or gone while the request
        // was under way.
        const auto source = OVEsportSessionSource::current();
        if (!source) {
            esportFailLater(failure, tokenRefusedError());
            return;
        }
        source->esportSignInAgain([url, document, token, cls, success, failure](
                                      const std::optional<std::string>& fresh, const Ref<NSError>& why) {
            // The token that was refused is no use a second time, so getting the same one back
            // counts as a refusal. The sign-in's own reason is used only when it gave no token at
            // all.
            if (!fresh || fresh->empty() || *fresh == token) {
                esportFailLater(failure, why && !fresh ? why : tokenRefusedError());
                return;
            }
            // The quoted form is replaced, not the bare characters: with old token abc, the text
            // "abcd" stays as it is.
            esportPostWithNewToken(url, str::replace(document, graphql::str(token), graphql::str(*fresh)), cls,
                                   success, failure);
        });
    };
    // Transport failures go straight to the caller and start no sign-in. The retry block took its
    // own copy of failure when it was built, so moving it here is fine.
    OVBaseApiClient::post(url, body(document), cls, std::move(retry), std::move(failure));
}

bool OVEsportGraphQL::replyRefusesToken(const Ref<NSObject>& reply) {
    // Replies come in two shapes. A raw one must hold a whole number under "error", so the text
    // "401" does not count; a mapped one is read through its base model. A null reply fits neither
    // and is no refusal.
    if (auto raw = std::dynamic_pointer_cast<ValueObject>(reply)) {
        const Value* code = raw->value.is_object() ? objectForKey(raw->value, "error") : nullptr;
        return code && code->is_number_integer() && code->get<std::int64_t>() == kTokenRefusedCode;
    }
    auto mapped = std::dynamic_pointer_cast<OVEsportBaseModel>(reply);
    return mapped && mapped->esport_error == kTokenRefusedCode;
}

void OVEsportGraphQL::failWithoutToken(const Failure& failure) { esportFailLater(failure, esportNoTokenError()); }

void OVEsportGraphQL::post(const std::string& document, Success success, Failure failure) {
    postToEndpoint(mainEndpoint(), document, ModelClass(), std::move(success), std::move(failure));
}

void OVEsportGraphQL::postBlockList(const std::string& document, Success success, Failure failure) {
    postToEndpoint(blockListEndpoint(), document, ModelClass(), std::move(success), std::move(failure));
}

// --- tokens ---

std::optional<std::string> OVEsportGraphQL::storedToken() {
    const auto source = OVEsportSessionSource::current();
    if (!source) return std::nullopt;
    auto token = source->esportStoredToken();
    if (token && !token->empty()) return token;
    // Sent, the request waits for the sign-in it starts.
    if (source->esportSignedInUser()) return std::string();
    return std::nullopt;
}

bool OVEsportGraphQL::withStoredToken(std::string& token, const Failure& failure) {
    auto stored = storedToken();
    // On false the token is left untouched and the failure is already queued, so the caller should
    // just return without reporting it again.
    if (!stored) {
        esportFailLater(failure, esportNoTokenError());
        return false;
    }
    token = std::move(*stored);
    return true;
}

bool OVEsportGraphQL::withStoredToken(std::string& token, const PlainFailure& failure) {
    auto stored = storedToken();
    if (!stored) {
        esportFailLater(failure);
        return false;
    }
    token = std::move(*stored);
    return true;
}

// --- the status/message helpers ---

std::string OVEsportGraphQL::messageKeyOf(const std::string& successKey) {
    const auto at = successKey.rfind(".status");
    if (at == std::string::npos) return "";
    // The 7 is the length of ".status". For "data.join.status" the match is at 9, which gives
    // "data.join.msg"; anything after the match is kept. A key without ".status" gives "", and
    // then no message is read.
    return successKey.substr(0, at) + ".msg" + successKey.substr(at + 7);
}

std::optional<OVEsportGraphQL::StatusReply> OVEsportGraphQL::decodeStatusReply(const Value& reply,
                                                                              const std::string& successKey,
                                                                              const std::string& infoKey) {
    if (!reply.is_object()) return std::nullopt;
    const Value* status = objectAtKeyPath(reply, successKey);
    if (!status || status->is_null()) return std::nullopt;
    // An object or array as status is treated like a missing one: the whole reply is a failure,
    // not a reply with ok false.
    if (!status->is_number() && !status->is_string() && !status->is_boolean()) return std::nullopt;
    StatusReply decoded;
    if (status->is_string()) {
        // A status sent as text counts when it is a whole number.
        const std::string text = str::trim(status->get_ref<const std::string&>());
        // " 0 " is trimmed and gives ok, "1" gives ok false; in both cases the reply counts as
        // decoded.
        decoded.ok = str::wholeNumber<std::int64_t>(text) == 0;
    } else {
        decoded.ok = integerValue(status, 1) == 0;
    }
    // The message is optional: with an empty key, or a value that is missing or not plain, it
    // stays unset and the status still stands.
    if (!infoKey.empty()) {
        const Value* message = objectAtKeyPath(reply, infoKey);
        if (message && (message->is_string() || message->is_number() || message->is_boolean())) {
            decoded.message = stringValue(message);
        }
    }
    return decoded;
}

void OVEsportGraphQL::normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                                   const std::string& successKey, StatusMessageSuccess success,
                                                   PlainFailure failure) {
    // Passes the work to the overload below with the derived message key, and swaps the arguments
    // back, since the two success callbacks take them in opposite order.
    normalModifyRequstWithParams(
        params, urlstr, successKey, messageKeyOf(successKey),
        [success](const std::optional<std::string>& message, bool ok) {
            if (success) success(ok, message);
        },
        std::move(failure));
}

void OVEsportGraphQL::normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                                   const std::string& successKey, const std::string& infoKey,
                                                   MessageStatusSuccess success, PlainFailure failure) {
    // Only the "query" text is taken out, because postToEndpoint needs the document to look for
    // tokens and builds the body itself. Other keys in params are not sent, and a missing query
    // becomes an empty document.
    const Value* query = params.is_object() ? objectAtKeyPath(params, "query") : nullptr;
    const std::string document = query && query->is_string() ? query->get<std::string>() : "";
    postToEndpoint(
        urlstr, document, ModelClass(),
        [success, failure, successKey, infoKey](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const auto decoded = raw ? decodeStatusReply(raw->value, successKey, infoKey) : std::nullopt;
            // failure means that no status could be read. A status other than 0 still goes to
            // success, with ok false, so callers have to check ok.
            if (!decoded) {
                if (failure) failure();
                return;
            }
            if (success) success(decoded->message, decoded->ok);
        },
        [failure](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // The operation and the error are dropped here, as PlainFailure takes no arguments.
            if (failure) failure();
        });
}
