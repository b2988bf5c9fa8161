#pragma once
// The host app's network-availability test before an account sign-in.
class CommonMethod {
public:
    // True when the publisher's web host (the deployment setting
    // "reachabilityProbeHost") can be reached through Wi-Fi or the mobile
    // network: the device is on the network and the host accepts a connection.
    static bool hasNetwork();
};
