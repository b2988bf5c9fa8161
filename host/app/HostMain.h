#pragma once
// The host app's entry point: runs the platform's application main with the
// application delegate class "AppDelegate" and returns its result.
int hostMain(int argc, char** argv);
