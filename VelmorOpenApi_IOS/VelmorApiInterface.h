#pragma once
// The IM platform library's entry, in its least form: whether the IM app
// (type 0, scheme "zkapp") or the social-space app (type 1, scheme "lumioapp")
// is installed.
class VelmorApiInterface {
public:
    static constexpr int kIMApp = 0;
    static constexpr int kSocialSpaceApp = 1;
    static constexpr const char* kIMAppScheme = "zkapp";
    static constexpr const char* kSocialSpaceScheme = "lumioapp";

    // False for any other type.
    static bool isVelmorAppInstall(int type);
};
