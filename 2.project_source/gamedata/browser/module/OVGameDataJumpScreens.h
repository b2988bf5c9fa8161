#pragma once
// The screens of the hero and item browser that the in-app router opens
// ("/hero", "/item", "/freeweek"): installed as the router's builders when the library
// loads.
class OVGameDataJumpScreens {
public:
    // Installs the builders (again, after a test removed them).
    static void install();
};
