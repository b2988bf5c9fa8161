#pragma once
// Addresses that come from the esports server (rules, live and video pages)
// open only as web pages: http or https with a host.
#include <string>

class OVLeagueWebAddress {
public:
    static bool isWebAddress(const std::string& address);
};
