#pragma once
// What the esports client reads of the signed-in community user, without
// depending on the community library (which sits above it): the community
// session implements this and installs itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class NSError;

class OVEsportSessionSource {
public:
    // The new token, or none with the error that says what failed.
    using TokenDone =
        std::function<void(const std::optional<std::string>& token, const std::shared_ptr<NSError>& error)>;

    struct SignedInUser {
        std::int64_t uid = 0;
        std::string sid;
        std::string userName;
        std::string photoUrl;
    };

    virtual ~OVEsportSessionSource() = default;

    // The signed-in community user; none while nobody is signed in.
    virtual std::optional<SignedInUser> esportSignedInUser() const = 0;
    // The token of the last esports sign-in: none before any and after
    // sign-out, "" after a failed one.
    virtual std::optional<std::string> esportStoredToken() const = 0;
    // A server refused the stored token, or none is stored yet for a request
    // that needs one: sign in to the esports server again (or join the
    // sign-in running) and hand `done` its new token, or none
    // when it failed or the player signed out meanwhile. On the main queue.
    virtual void esportSignInAgain(TokenDone done) = 0;

    // The source the client asks; held weakly.
    static void install(std::weak_ptr<OVEsportSessionSource> source);
    static std::shared_ptr<OVEsportSessionSource> current();
};
