#pragma once
// The host app's network-availability test before an account sign-in.
class CommonMethod {
public:
    // Reachable through Wi-Fi or the mobile network. The stand-in
    // reachability monitor knows one status for every host, so no host is
    // named here.
    static bool hasNetwork();
};
