#pragma once
// What the team screens share: their grey background and the screens they
// push (a user's home page, a team's detail), bottom bar hidden, animated.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVEsportUserModel;
class UIColor;
class UIView;
class UINavigationController;

class OVCorpsScreens {
public:
    static Ref<UIColor> backgroundColor();
    // A size by device class: `other` for classes 1 to 5 and every class
    // outside 1 to 7, `class6` on 4.7-inch phones, `class7` on 5.5-inch ones.
    static double sizeForDevice(double other, double class6, double class7);
    // The height of user rows with an invite button.
    static double inviteRowHeight() { return sizeForDevice(70, 82, 90); }
    // The signed-in player as every team screen sees them: the esports uid,
    // else the community uid (0 when nobody is signed in).
    static std::int64_t viewerUid();
    // The esports profile of the signed-in player; null before its sign-in.
    static Ref<OVEsportUserModel> viewerProfile();
    // Invites a user into a team with a progress HUD on `view`, then
    // "邀请成功", the server's message or "邀请失败". Without a team nothing
    // is sent and "邀请失败" shows.
    static void inviteUser(const Ref<UIView>& view, const std::string& teamId, std::int64_t uid);
    static void pushUserHome(const Ref<UINavigationController>& nav, std::int64_t uid);
    static void pushTeamDetail(const Ref<UINavigationController>& nav, const std::string& teamId);
};
