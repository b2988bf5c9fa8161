#pragma once
// The in-app jump router: turns a link into a native screen. Every place that
// meets a link asks it first and loads or shows the link itself only when the
// answer is false. It knows the app's own scheme ("app://com.wq.orvyn" and a
// path) and a few page prefixes of the maker's and the publisher's sites.
//
// Screens are made by builders that their features install
// (OV_JUMP_SCREEN_BUILDER, or setScreenBuilder at run time); a link whose
// screen no builder serves opens OVUnservedLinkViewController, which keeps
// what it was opened with.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/NSObject.h"
#include "router/OVJumpScreenRequest.h"

class UINavigationController;
class UIViewController;

class OVAppInnerJumpHelper {
public:
    static constexpr const char* kAppSchemePrefix = "app://com.wq.orvyn";

    // A link from the app itself (link labels, push payloads, banners, scans).
    // True when the link was recognised and its screen pushed (or, for
    // "/professionalMatch", its query started); false for an empty link, a
    // null navigation controller or a link it does not recognise.
    static bool jumpUrlString(std::string_view link, const Ref<UINavigationController>& navigationController);
    // A link followed on a web page at `pageUrl`: only pages of the maker's
    // hosts (OVMakerWebHosts) may open native screens; for any other page the
    // answer is false and the caller loads the link as usual.
    static bool jumpUrlString(std::string_view link, const Ref<UINavigationController>& navigationController,
                              std::string_view pageUrl);
    // A navigation of a web view showing `pageUrl`: its first load (no page
    // yet) comes from the app itself, later ones from the page shown.
    static bool jumpUrlStringOfWebView(std::string_view link, const Ref<UINavigationController>& navigationController,
                                       std::string_view pageUrl);

    // The value of the query parameter `name` (matched without regard to case,
    // after the start, a "?" or a "&"), percent-decoded; the "#fragment" is not
    // part of it. None when the parameter is missing or its escapes are broken.
    static std::optional<std::string> paramValueOfUrl(std::string_view link, std::string_view name);

    // One operation per screen; each pushes its screen (bottom bar hidden,
    // animated) and answers whether it did.
    static bool jumpToPersonalHomeWithUid(const std::string& uid, const Ref<UINavigationController>& nav);
    // `thread`, when given, is the list item the page shows until its own
    // query answers.
    static bool jumpToTiebaWithId(const std::string& tid, const Ref<UINavigationController>& nav,
                                  const Ref<NSObject>& thread = nullptr);
    // False when the local database holds no hero or item of that code.
    static bool jumpToHeroWithId(const std::string& code, const Ref<UINavigationController>& nav);
    static bool jumpToItemWithId(const std::string& code, const Ref<UINavigationController>& nav);
    static bool jumpToFreeHeroNavigationController(const Ref<UINavigationController>& nav);
    static bool jumpToGuessMatchDetailWithId(const std::string& betId, const Ref<UINavigationController>& nav);
    static bool jumpToUnprofessionalMatchDetailWithId(const std::string& matchId,
                                                      const Ref<UINavigationController>& nav);
    // Starts the league query; the league page is pushed when it answers with
    // a league. True once the query is sent.
    static bool jumpToProfessionalMatchDetailWithId(const std::string& gameId, const Ref<UINavigationController>& nav);
    static bool jumpToGamesNavigationController(const Ref<UINavigationController>& nav);
    static bool jumpToBetsNavigationController(const Ref<UINavigationController>& nav);
    // False unless the id is a positive decimal number.
    static bool jumpToChatWithId(const std::string& uid, const Ref<UINavigationController>& nav);
    static bool jumpToClanInviteNavigationController(const Ref<UINavigationController>& nav);
    static bool jumpToScanNavigationController(const Ref<UINavigationController>& nav);

    // What the scanner's result handler does with a scanned text: a router
    // link opens its screen; a web address opens a web screen (the member
    // page for the maker's hosts, the script-filling page for the esports
    // host, the plain page otherwise); an empty text shows "扫描无结果"; any
    // other text is shown as text.
    static void handleScanResult(const std::string& text, const Weak<UINavigationController>& nav);

    using ScreenBuilder = std::function<Ref<UIViewController>(const OVJumpScreenRequest& request)>;
    // Installs the builder of the screen class `screen`, over the one its
    // feature linked in; an empty builder brings back the least form.
    static void setScreenBuilder(const std::string& screen, ScreenBuilder builder);
    // The screen for the request, from its builder or in its least form.
    static Ref<UIViewController> screenFor(const OVJumpScreenRequest& request);
};

// A feature's builder of one screen, written by OV_JUMP_SCREEN_BUILDER as
// constant data into one section of the executable: installing it runs no
// code at start; the router reads the section when it first makes a screen.
// Size and alignment are equal, so no compiler pads between the entries.
struct alignas(64) OVJumpScreenRegistration {
    static constexpr std::size_t kMaxNameLength = 55;
    char name[kMaxNameLength + 1];
    Ref<UIViewController> (*build)(const OVJumpScreenRequest& request);
};
static_assert(sizeof(OVJumpScreenRegistration) == alignof(OVJumpScreenRegistration));

// OV_JUMP_SCREEN_BUILDER(ScreenClass, [](const OVJumpScreenRequest& request) { ... }):
// the builder of the screen class named ScreenClass, at namespace scope in the
// feature's .cpp.
#define OV_JUMP_SCREEN_BUILDER(Screen, ...)                                                              \
    static Ref<UIViewController> ov_jump_screen_build_##Screen(const OVJumpScreenRequest& request) {     \
        return (__VA_ARGS__)(request);                                                                    \
    }                                                                                                     \
    [[gnu::used, gnu::section("ov_jump_screens")]] static constinit OVJumpScreenRegistration              \
        ov_jump_screen_##Screen {                                                                         \
        #Screen, &ov_jump_screen_build_##Screen                                                           \
    }
