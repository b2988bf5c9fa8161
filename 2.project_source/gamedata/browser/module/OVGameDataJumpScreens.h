#pragma once
// The screens of the hero and item browser that the in-app router opens
// ("/hero", "/item", "/freeweek"): linked in as the router's builders
// (OV_JUMP_SCREEN_BUILDER).
class OVGameDataJumpScreens {
public:
    // Installs the builders (again, after a test removed them).
    static void install();
};
