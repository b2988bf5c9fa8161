#pragma once
// The web view's local storage: one table of texts per origin (scheme, host
// and port of the page), shared by every web view of the process and kept in
// memory. Pages without an origin of their own (about:blank, file pages) get
// none. Each origin may hold at most kWebStorageQuotaBytes of keys and values.
// Main thread only.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

class WebStorage {
public:
    static constexpr std::size_t kWebStorageQuotaBytes = 5u * 1024u * 1024u;

    static WebStorage& shared();

    // "https://host:port" of an http(s) address; none for any other.
    static std::optional<std::string> originOf(const std::string& url);

    std::optional<std::string> getItem(const std::string& origin, const std::string& key) const;
    // False (nothing changed) when the origin would exceed its quota.
    bool setItem(const std::string& origin, const std::string& key, const std::string& value);
    void removeItem(const std::string& origin, const std::string& key);
    void clear(const std::string& origin);
    // The key at an index in key order, none past the end.
    std::optional<std::string> key(const std::string& origin, std::size_t index) const;
    std::size_t length(const std::string& origin) const;

    // Forgets every origin (tests).
    void resetForTesting() { origins_.clear(); }

private:
    struct Area {
        std::map<std::string, std::string> items;
        std::size_t bytes = 0;
    };
    std::map<std::string, Area> origins_;
};
