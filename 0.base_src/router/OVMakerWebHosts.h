#pragma once
// The maker's own web hosts, from the deployment settings: the official and
// cookie domains, the esports web host, the member pages' host and the forum
// server. Pages of these hosts (and their subdomains) may open native screens
// through the jump router; pages of any other host may not.
#include <string>
#include <string_view>

class NSURL;

class OVMakerWebHosts {
public:
    // True when the URL is http or https and its host is one of the maker's
    // hosts or a subdomain of one; where a setting names a port, the URL's
    // port (or its scheme's default) must be that port.
    static bool isMakerPage(const NSURL& url);
    static bool isMakerPage(std::string_view urlText);
    // The same test against one setting ("host", "host:port" or a URL).
    static bool isPageOfHost(const NSURL& url, const std::string& hostSetting);
    // Whether a cookie of this domain (a leading dot allowed) belongs to one
    // of the maker's hosts or their subdomains; cookies carry no port.
    static bool isMakerCookieDomain(std::string_view domain);
};
