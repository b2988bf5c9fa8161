#pragma once
// The signed-in community user: signs the host's account in to the community
// server (renewing a cached session id when there is one), keeps the user and
// its session id, and then signs the same user in to the esports server.
// One sign-in runs at a time, tied to the open id that started it; a call for
// the same open id made while one runs is answered when the running one ends.
// Signing out, or a sign-in for another open id, abandons the running one:
// its callers hear a failure and its late reply is ignored. Session ids are
// cached per open id in the keychain stand-in (owner-only), never in a plain
// file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSObject.h"
#include "esports/api/OVEsportSessionSource.h"

class NSNotification;
class OVEsportSignIn;
class OVEsportUserModel;

inline constexpr const char* messageTypeOfPostLoginSuccess = "messageTypeOfPostLoginSuccess";
inline constexpr const char* messageTypeOfEsportPossLoginSuccess = "messageTypeOfEsportPossLoginSuccess";
inline constexpr const char* messageTypeOfModifyPersonalInfo = "messageTypeOfModifyPersonalInfo";
inline constexpr const char* messageTypeOfModifyPersonalInfoEsportPossLogin =
    "messageTypeOfModifyPersonalInfoEsportPossLogin";

// The esports client reads the signed-in user and the stored esports token
// through OVEsportSessionSource; the shared instance installs itself as the
// source. The esports sign-in has one owner, OVEsportSignIn, whose state
// every esports request and the chat wait on.
class OVPostApiData : public NSObject, public OVEsportSessionSource {
public:
    using Block = std::function<void(bool success, const std::optional<std::string>& message)>;

    static Ref<OVPostApiData> sharedInstance();
    // A fresh instance in place of the shared one (tests).
    static void resetSharedInstanceForTesting();

    // The medal catalogue's refresh, run after every successful sign-in. The
    // medal cache sits above this library; OVUpwardHooks installs it.
    static void setMedalCatalogueRefresher(std::function<void()> refresher);
    // Opens the signed-in user's chat store; run after every successful
    // sign-in, before "messageTypeOfPostLoginSuccess" is posted. The chat
    // store sits above this library; OVUpwardHooks installs it.
    static void setChatStoreOpener(std::function<void()> opener);

    void postLoginWithBlock(Block block);
    // A sign-in is in the air.
    bool isLogining() const { return flight_.has_value(); }
    // While the callers of a sign-in that failed before the server replied
    // hear of it: what the transport said (their message is the plain
    // "登录失败"). None otherwise.
    const std::optional<std::string>& loginTransportFailure() const { return loginTransportFailure_; }
    void postLogin();
    void getRoleInfo();

    std::optional<std::string> sidWithOpenId(const std::string& openId) const;
    void saveSid(const std::string& sid, const std::string& openId);
    void removeSidWithOpenId(const std::string& openId);

    void userLogoutNotify(const NSNotification& notification);
    void messageTypeOfModifyPersonalInfoHandler(const NSNotification& notification);
    void esportPossLogin();
    void esportPossLoginWithBlock(Block block);
    void esportLoginFail();

    const Ref<OVPostLoginUserInfo>& userInfo() const { return userInfo_; }
    void setUserInfo(Ref<OVPostLoginUserInfo> user) { userInfo_ = std::move(user); }
    const std::optional<std::string>& esportToken() const { return esportToken_; }
    void setEsportToken(std::optional<std::string> token) { esportToken_ = std::move(token); }
    const Ref<OVEsportUserModel>& esportUserInfo() const { return esportUserInfo_; }
    void setEsportUserInfo(Ref<OVEsportUserModel> user) { esportUserInfo_ = std::move(user); }
    // The account query answers only the balances and a few names: they go
    // into the held profile of the same player, whose school, city and teams
    // stay; without such a profile the account reply becomes the profile.
    void updateEsportAccount(const Ref<OVEsportUserModel>& account);
    bool isEsportPossLogin() const { return isEsportPossLogin_; }
    void setIsEsportPossLogin(bool flag) { isEsportPossLogin_ = flag; }
    // An esports sign-in is in the air, or the renewal of the community
    // session that one waits for.
    bool isEsportLogining() const;

    // OVEsportSessionSource
    std::optional<SignedInUser> esportSignedInUser() const override;
    std::optional<std::string> esportStoredToken() const override { return esportToken_; }
    void esportSignInAgain(TokenDone done) override;

    // What the sign-in sends as "mac" and "version".
    static std::string deviceIdentifier();
    static std::string appShortVersion();
    // The keychain service that holds the session ids.
    static constexpr const char* kSidKeychainService = "sid.plist";

    ~OVPostApiData() override;

protected:
    void didInit() override;

private:
    // The sign-in in the air: its number, the open id it signs in and the
    // callers waiting for it.
    struct Flight {
        std::uint64_t number = 0;
        std::string openId;
        std::vector<Block> waiting;
    };

    // True when the flight `number` is still the one in the air and its open
    // id is still the signed-in account's; a flight whose account changed is
    // abandoned.
    bool acceptsReplyOf(std::uint64_t number);
    void finishLogin(bool success, const std::optional<std::string>& message,
                     const std::optional<std::string>& transportFailure = std::nullopt);
    // Drops the flight in the air; its callers hear a failure.
    void abandonFlight();
    void loginSucceeded(const Ref<OVPostLoginUserInfo>& user, const std::string& openId);
    // The esports sign-in's block: on success, the full esports profile.
    Block fetchProfileAfterEsportSignIn();

    Ref<OVPostLoginUserInfo> userInfo_;
    // The account whose session id is cached for userInfo_.
    std::optional<std::string> signedInOpenId_;
    // The token the esports server issued at the last sign-in; memory only,
    // never written or logged.
    std::optional<std::string> esportToken_;
    Ref<OVEsportUserModel> esportUserInfo_;
    bool isEsportPossLogin_ = false;
    Ref<OVEsportSignIn> esportSignIn_;
    std::optional<Flight> flight_;
    std::uint64_t flightCount_ = 0;
    std::optional<std::string> loginTransportFailure_;
};
