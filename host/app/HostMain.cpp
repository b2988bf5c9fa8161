/*
 * Hands control to UIApplicationMain, naming the delegate class as a string.
 */
#include "app/HostMain.h"

#include "uikit/UIApplication.h"

int hostMain(int argc, char** argv) { return UIApplicationMain(argc, argv, "", "AppDelegate"); }
