/*
 * Recognises a link by its prefix or path, takes an id out of it and turns both into a pushed
 * screen. jumpUrlString is the entry; it picks a jumpTo operation, which fills an
 * OVJumpScreenRequest and gives it to pushJumpRequest, where screenFor makes the screen and
 * pushJumpScreen shows it. A professional match runs a network query before that. The scanner
 * leads back in: handleScanResult offers the scanned text to the router before trying web pages.
 * The table of run-time builders and the index of linked ones are shared state, used under one
 * mutex.
 */
#include "router/OVAppInnerJumpHelper.h"

// Before the game-database headers: their default arguments of value lists
// need the complete value type (clang insists).
#include "core/Value.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "6_util/NSBundle+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/item/OVDBItemService.h"
#include "esports/api/OVMatchApiClient.h"
#include "core/LinkedNameIndex.h"
#include "core/ValueObject.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVInfoConstant.h"
#include "router/OVMakerWebHosts.h"
#include "router/OVUnservedLinkViewController.h"
#include "session/OVAppConstant.h"
#include "uikit/UIAlertView.h"
#include "uikit/UINavigationController.h"

// Bounds of the section OV_JUMP_SCREEN_BUILDER writes to; weak, since a binary
// without any linked builder has no such section.
extern "C" {
// The linker itself defines __start_ and __stop_ symbols around a section whose name is a valid C
// identifier, so these names must stay in step with the section name in OV_JUMP_SCREEN_BUILDER.
// Unresolved weak symbols have a null address, which makes the range empty.
[[gnu::weak]] extern const OVJumpScreenRegistration __start_ov_jump_screens[];
[[gnu::weak]] extern const OVJumpScreenRegistration __stop_ov_jump_screens[];
}

namespace {

std::mutex& jumpBuilderMutex() {
    static std::mutex mutex;
    return mutex;
}

// Builders set at run time, over the linked ones; an empty one stands for a
// removed builder (the least form).
std::map<std::string, OVAppInnerJumpHelper::ScreenBuilder>& jumpBuilders() {
    static std::map<std::string, OVAppInnerJumpHelper::ScreenBuilder> builders;
    return builders;
}

// Builds the index at the first lookup and keeps it. The check and the filling are two separate
// steps, so call this with jumpBuilderMutex held, as screenFor does.
const LinkedNameIndex<OVJumpScreenRegistration>& linkedJumpBuilders() {
    static std::optional<LinkedNameIndex<OVJumpScreenRegistration>> index;
    if (!index) index.emplace(__start_ov_jump_screens, __stop_ov_jump_screens);
    return *index;
}

// A link's id: its whole text a decimal number ("12abc" and "1e3" are none).
std::optional<std::int64_t> jumpInteger(const std::string& text) { return str::wholeNumber<std::int64_t>(text); }

// A whole decimal number above 0.
bool isJumpPositiveInteger(const std::optional<std::string>& text) {
    return text && jumpInteger(*text).value_or(0) > 0;
}

// Only decimal digits (no sign), and above 0.
bool isJumpDecimalId(const std::optional<std::string>& text) {
    return text && text->find_first_not_of("0123456789") == std::string::npos && isJumpPositiveInteger(text);
}

std::string_view jumpLinkWithoutFragment(std::string_view link) { return link.substr(0, link.find('#')); }

// The link's last path component (query and fragment cut off), cut at its first ".".
std::string jumpLastComponentBeforeDot(std::string_view link) {
    std::string_view path = link.substr(0, link.find_first_of("?#"));
    const auto slash = path.rfind('/');
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    return std::string(path.substr(0, path.find('.')));
}

bool jumpAsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for bytes above 127, hence the unsigned casts.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y && std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

bool pushJumpScreen(const Ref<UIViewController>& screen, const Ref<UINavigationController>& nav) {
    if (!screen || !nav) return false;
    // UIKit reads this flag while pushing, so it has to be set before the push.
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
    return true;
}

// Tests nav before making the screen, so that no builder runs for a screen that could not be
// shown. A builder that returns null makes the answer false in pushJumpScreen.
bool pushJumpRequest(OVJumpScreenRequest request, const Ref<UINavigationController>& nav) {
    if (!nav) return false;
    return pushJumpScreen(OVAppInnerJumpHelper::screenFor(request), nav);
}

std::vector<std::string> jumpBothSchemePrefixes(const std::string& host, const std::string& path) {
    return {"http://" + host + path, "https://" + host + path};
}

bool jumpStartsWithAny(std::string_view link, const std::vector<std::string>& prefixes) {
    for (const auto& prefix : prefixes) {
        if (str::hasPrefix(link, prefix)) return true;
    }
    return false;
}

std::string jumpPublisherSiteHost() { return DeploymentSettings::shared().string("publisherWebHost"); }
std::string jumpForumServerHost() { return DeploymentSettings::shared().string("communityWebHost"); }

bool jumpAppSchemeLink(std::string_view link, const Ref<UINavigationController>& nav) {
    const auto url = NSURL::URLWithString(jumpLinkWithoutFragment(link));
    if (!url) return false;
    const std::string path = url->path();
    using H = OVAppInnerJumpHelper;
    const auto param = [&](std::string_view name) { return H::paramValueOfUrl(link, name); };
    if (path == "/tiezi") {
        const auto id = param("id");
        return isJumpPositiveInteger(id) && H::jumpToTiebaWithId(*id, nav);
    }
    if (path == "/hero") {
        const auto id = param("id");
        return isJumpPositiveInteger(id) && H::jumpToHeroWithId(*id, nav);
    }
    if (path == "/item") {
        const auto id = param("id");
        return isJumpPositiveInteger(id) && H::jumpToItemWithId(*id, nav);
    }
    if (path == "/freeweek") return H::jumpToFreeHeroNavigationController(nav);
    if (path == "/personal") {
        const auto uid = param("uid");
        return isJumpPositiveInteger(uid) && H::jumpToPersonalHomeWithUid(*uid, nav);
    }
    if (path == "/scan") return H::jumpToScanNavigationController(nav);
    if (path == "/game") {
        const auto id = param("id");
        return id && !id->empty() && H::jumpToGuessMatchDetailWithId(*id, nav);
    }
    if (path == "/match") {
        const auto id = param("id");
        return id && !id->empty() && H::jumpToUnprofessionalMatchDetailWithId(*id, nav);
    }
    if (path == "/professionalMatch") {
        const auto id = param("id");
        return id && !id->empty() && H::jumpToProfessionalMatchDetailWithId(*id, nav);
    }
    if (path == "/games") return H::jumpToGamesNavigationController(nav);
    if (path == "/bets") return H::jumpToBetsNavigationController(nav);
    if (path == "/chat") {
        const auto id = param("id");
        return id && H::jumpToChatWithId(*id, nav);
    }
    if (path == "/claninvite") return H::jumpToClanInviteNavigationController(nav);
    return false;
}

}  // namespace

// Tries the rules in order. A page rule whose prefix fits but whose id does not, or whose screen
// is not pushed, lets the later rules try; the mobile index rule and the app scheme rule are final
// and return their own answer.
bool OVAppInnerJumpHelper::jumpUrlString(std::string_view link, const Ref<UINavigationController>& nav) {
    if (link.empty() || !nav) return false;
    using H = OVAppInnerJumpHelper;

    // 1 and 2: user home pages of the publisher's game site and of the forum server.
    for (const std::string& host : {jumpPublisherSiteHost(), jumpForumServerHost()}) {
        if (!host.empty() && jumpStartsWithAny(link, jumpBothSchemePrefixes(host, "/home"))) {
            const std::string uid = jumpLastComponentBeforeDot(link);
            if (isJumpPositiveInteger(uid) && H::jumpToPersonalHomeWithUid(uid, nav)) return true;
        }
    }
    // 3: bet pages of the mobile esports site.
    const std::string esportsHost = kEsportWebHost();
    if (!esportsHost.empty() && jumpStartsWithAny(link, jumpBothSchemePrefixes(esportsHost, "/bet"))) {
        const std::string betId = jumpLastComponentBeforeDot(link);
        if (!betId.empty() && H::jumpToGuessMatchDetailWithId(betId, nav)) return true;
    }
    // 4: the publisher's mobile index opens a user's home page, and nothing else.
    const std::string publisher = jumpPublisherSiteHost();
    if (!publisher.empty() && str::hasPrefix(link, "http://" + publisher + "/mobile/index.shtml")) {
        const auto module = paramValueOfUrl(link, "module");
        const auto uid = paramValueOfUrl(link, "uid");
        return module == "personal" && isJumpPositiveInteger(uid) && H::jumpToPersonalHomeWithUid(*uid, nav);
    }
    // 5: the forum server's thread links, in both schemes (the app's own share
    // link is https).
    const std::string forum = jumpForumServerHost();
    if (!forum.empty() && jumpStartsWithAny(link, jumpBothSchemePrefixes(forum, "/agorix.php"))) {
        const auto url = NSURL::URLWithString(jumpLinkWithoutFragment(link));
        const auto id = paramValueOfUrl(link, "id");
        // The prefix test above accepts whatever follows "/agorix.php", so the parsed path is
        // compared whole: "/agorix.php/thread?id=9" opens thread 9, while another path under the
        // same script falls through.
        const bool threadLink = url && url->path() == "/agorix.php/thread" && isJumpPositiveInteger(id);
        if (threadLink && H::jumpToTiebaWithId(*id, nav)) return true;
    }
    // 6: the app's own scheme.
    if (str::hasPrefix(link, kAppSchemePrefix)) return jumpAppSchemeLink(link, nav);
    return false;
}

bool OVAppInnerJumpHelper::jumpUrlString(std::string_view link, const Ref<UINavigationController>& nav,
                                         std::string_view pageUrl) {
    if (!OVMakerWebHosts::isMakerPage(pageUrl)) return false;
    return jumpUrlString(link, nav);
}

bool OVAppInnerJumpHelper::jumpUrlStringOfWebView(std::string_view link, const Ref<UINavigationController>& nav,
                                                  std::string_view pageUrl) {
    return pageUrl.empty() ? jumpUrlString(link, nav) : jumpUrlString(link, nav, pageUrl);
}

std::optional<std::string> OVAppInnerJumpHelper::paramValueOfUrl(std::string_view link, std::string_view name) {
    if (name.empty()) return std::nullopt;
    // One pass over the link (links come from posts and pages: a pattern
    // search here took time growing with the square of the length). A name
    // counts at the start, after "?" or after "&"; one or more "=" follow it,
    // and the value runs to the next "&".
    const std::string_view text = jumpLinkWithoutFragment(link);
    std::size_t start = 0;
    while (start < text.size()) {
        // The strict ">" leaves room for the "=" after the name, so the index below stays inside
        // the text. Requiring that "=" keeps a search for "id" from matching "idx=5".
        if (text.size() - start > name.size() && jumpAsciiEqualIgnoringCase(text.substr(start, name.size()), name) &&
            text[start + name.size()] == '=') {
            std::size_t valueStart = start + name.size();
            while (valueStart < text.size() && text[valueStart] == '=') ++valueStart;
            const std::size_t valueEnd = std::min(text.find('&', valueStart), text.size());
            return str::percentDecode(text.substr(valueStart, valueEnd - valueStart));
        }
        const std::size_t separator = text.find_first_of("?&", start);
        if (separator == std::string_view::npos) break;
        start = separator + 1;
    }
    return std::nullopt;
}

bool OVAppInnerJumpHelper::jumpToPersonalHomeWithUid(const std::string& uid, const Ref<UINavigationController>& nav) {
    const auto id = jumpInteger(uid);
    if (!nav || !id) return false;
    // The braces fill OVJumpScreenRequest in the order of its fields: screen, texts, model, scan
    // callback. Reordering those fields would break this and the requests below. The uid is
    // written back from the parsed number, not copied from the link.
    return pushJumpRequest({"OVTweetHomeVC", {{"uid", std::to_string(*id)}}, {}, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToTiebaWithId(const std::string& tid, const Ref<UINavigationController>& nav,
                                             const Ref<NSObject>& thread) {
    const auto id = jumpInteger(tid);
    if (!id) return false;
    return pushJumpRequest({"OVPostDetailViewController", {{"tid", std::to_string(*id)}}, thread, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToHeroWithId(const std::string& code, const Ref<UINavigationController>& nav) {
    const auto heroCode = jumpInteger(code);
    if (!nav || !heroCode) return false;
    // The screen is opened with the database row, not the code, so the row has to be found first;
    // nav is tested earlier to spare a useless query.
    auto hero = OVDBHeroService::getByCode(*heroCode);
    if (!hero) return false;
    return pushJumpRequest({"OVGameHeroDetailViewController", {}, hero, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToItemWithId(const std::string& code, const Ref<UINavigationController>& nav) {
    const auto itemCode = jumpInteger(code);
    if (!nav || !itemCode) return false;
    auto item = OVDBItemService::getItemWithCode(*itemCode);
    if (!item) return false;
    return pushJumpRequest({"OVGameEquitDetailViewController", {}, item, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToFreeHeroNavigationController(const Ref<UINavigationController>& nav) {
    return pushJumpRequest(
        {"OVFreeHeroViewController",
         {{"title", "周免英雄"}, {"informationCode", OVInfoConstant::sharedInstance()->freeCode()}}, {}, {}},
        nav);
}

bool OVAppInnerJumpHelper::jumpToGuessMatchDetailWithId(const std::string& betId,
                                                       const Ref<UINavigationController>& nav) {
    // The id goes on as it came, without a number test. OVJumpScreenRequest::text finds it by this
    // exact key and gives an empty text for a key it does not hold, so a misspelt key raises no
    // error.
    return pushJumpRequest({"OVEsportBetDetailNewVC", {{"betId", betId}}, {}, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToUnprofessionalMatchDetailWithId(const std::string& matchId,
                                                                const Ref<UINavigationController>& nav) {
    return pushJumpRequest({"OVEsportSchollMatchDetailVC", {{"id_", matchId}}, {}, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToProfessionalMatchDetailWithId(const std::string& gameId,
                                                              const Ref<UINavigationController>& nav) {
    if (!nav) return false;
    // The query may outlast the navigation controller. The weak reference does not keep it alive,
    // and if it is gone when the reply comes, lock gives null and pushJumpRequest does nothing.
    const Weak<UINavigationController> weakNav = nav;
    OVMatchApiClient::queryEsportProfessionalMatchDetalWithGameId(
        gameId,
        [weakNav](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            const auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!json) return;
            // Only an object at "data.game" opens the page. A missing or null game ends here
            // without a push, and the true returned by the method says nothing about that.
            const Value* game = objectAtKeyPath(json->value, "data.game");
            if (!game || !game->is_object()) return;
            pushJumpRequest({"OVESportMatchContainerVC", {}, New<ValueObject>(*game), {}}, weakNav.lock());
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
    return true;
}

bool OVAppInnerJumpHelper::jumpToGamesNavigationController(const Ref<UINavigationController>& nav) {
    return pushJumpRequest({"OVESportMatchVC", {{"title", "职业赛事"}}, {}, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToBetsNavigationController(const Ref<UINavigationController>& nav) {
    return pushJumpRequest({"OVEsportGuessNewVC", {}, {}, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToChatWithId(const std::string& uid, const Ref<UINavigationController>& nav) {
    if (!isJumpDecimalId(uid)) return false;
    return pushJumpRequest({"OVChatMainVC", {{"uid", std::to_string(*jumpInteger(uid))}}, {}, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToClanInviteNavigationController(const Ref<UINavigationController>& nav) {
    return pushJumpRequest({"OVCropsInviteMeVC", {}, {}, {}}, nav);
}

bool OVAppInnerJumpHelper::jumpToScanNavigationController(const Ref<UINavigationController>& nav) {
    if (!nav) return false;
    // The navigation controller will hold the scan screen, which may hold this callback; a strong
    // reference inside it could close a cycle that keeps all three alive.
    const Weak<UINavigationController> weakNav = nav;
    OVJumpScreenRequest request{"OVScanViewController", {}, {}, {}};
    request.scanCallback = [weakNav](const std::string& text) { handleScanResult(text, weakNav); };
    return pushJumpRequest(std::move(request), nav);
}

void OVAppInnerJumpHelper::handleScanResult(const std::string& text, const Weak<UINavigationController>& weakNav) {
    // A lost navigation controller gives null here: the router then answers false and the pushes
    // below do nothing, but the alert for an empty text is still shown.
    const auto nav = weakNav.lock();
    if (jumpUrlString(text, nav)) return;
    // A position link of the official host whose placeholder was never filled
    // leads nowhere (its "#" makes the rest a fragment, so look before it).
    if (str::contains(text, "position=#position#")) {
        const auto page = NSURL::URLWithString(jumpLinkWithoutFragment(text));
        if (page && OVMakerWebHosts::isPageOfHost(*page, kOfficialDomain())) return;
    }
    const auto url = NSURL::URLWithString(text);
    const std::string scheme = url ? str::lowercase(url->scheme()) : std::string();
    if (url && (scheme == "http" || scheme == "https") && !url->host().empty()) {
        // The member page is the signed web view: only the official host's pages go there.
        if (OVMakerWebHosts::isPageOfHost(*url, kOfficialDomain())) {
            pushJumpRequest({"OVPersonalCenterViewController", {{"htmlStr", text}}, {}, {}}, nav);
        } else if (!kEsportWebHost().empty() && OVMakerWebHosts::isPageOfHost(*url, kEsportWebHost())) {
            pushJumpRequest({"OVFillJSHtmlVC", {{"urlStr", text}}, {}, {}}, nav);
        } else {
            pushJumpRequest({"OVHostHtmlVC", {{"urlStr", text}}, {}, {}}, nav);
        }
        return;
    }
    if (text.empty()) {
        auto alert = New<UIAlertView>("", "扫描无结果", Weak<UIAlertViewDelegate>(),
                                      NSBundle_Orvyn::ovLocalizedString("confirm"), std::vector<std::string>{});
        alert->show();
        return;
    }
    pushJumpRequest({"OVHostHtmlVC", {{"htmlStr", text}}, {}, {}}, nav);
}

void OVAppInnerJumpHelper::setScreenBuilder(const std::string& screen, ScreenBuilder builder) {
    std::lock_guard lock(jumpBuilderMutex());
    // An empty builder is stored, not erased, because the entry has to stay to hide the linked
    // builder of that name.
    jumpBuilders()[screen] = std::move(builder);
}

Ref<UIViewController> OVAppInnerJumpHelper::screenFor(const OVJumpScreenRequest& request) {
    ScreenBuilder builder;
    Ref<UIViewController> (*linked)(const OVJumpScreenRequest&) = nullptr;
    {
        // The lock covers only the choice. The builder is copied out and runs after the lock is
        // released, so a builder may itself call screenFor or setScreenBuilder; with the mutex
        // still held that would deadlock.
        std::lock_guard lock(jumpBuilderMutex());
        // A run-time entry wins even when empty: after setScreenBuilder("OVChatMainVC", {}) the
        // entry is found, the linked index is not asked, both variables stay empty and the last
        // return makes the screen.
        const auto it = jumpBuilders().find(request.screen);
        if (it != jumpBuilders().end())
            builder = it->second;
        else if (const OVJumpScreenRegistration* entry = linkedJumpBuilders().find(request.screen))
            linked = entry->build;
    }
    if (builder) return builder(request);
    if (linked) return linked(request);
    return New<OVUnservedLinkViewController>(request);
}
