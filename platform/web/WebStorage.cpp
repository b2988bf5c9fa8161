/*
 * Keeps one table of texts per origin in nested ordered maps, with a running byte total beside
 * each table so that the quota check needs no walk over the items. Callers turn a page address
 * into an origin with originOf and pass that string to the other methods, which take it as given.
 * Reads and removals look an origin up without creating it; only setItem adds a table.
 */
#include "web/WebStorage.h"

#include <iterator>

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"

WebStorage& WebStorage::shared() {
    static WebStorage storage;
    return storage;
}

std::optional<std::string> WebStorage::originOf(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed || parsed->host().empty()) return std::nullopt;
    const std::string scheme = str::lowercase(parsed->scheme());
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const int port = parsed->port().value_or(scheme == "https" ? 443 : 80);
    return scheme + "://" + str::lowercase(parsed->host()) + ":" + std::to_string(port);
}

std::optional<std::string> WebStorage::getItem(const std::string& origin, const std::string& key) const {
    auto area = origins_.find(origin);
    if (area == origins_.end()) return std::nullopt;
    auto item = area->second.items.find(key);
    if (item == area->second.items.end()) return std::nullopt;
    return item->second;
}

bool WebStorage::setItem(const std::string& origin, const std::string& key, const std::string& value) {
    Area& area = origins_[origin];
    auto item = area.items.find(key);
    const std::size_t old = item == area.items.end() ? 0 : key.size() + item->second.size();
    // The replaced pair comes off before the new one is added: with a 3-byte key, a 10-byte value
    // replaced by a 4-byte one takes the total from 13 to 7. The old pair is part of area.bytes,
    // so the unsigned subtraction can't wrap.
    const std::size_t bytes = area.bytes - old + key.size() + value.size();
    if (bytes > kWebStorageQuotaBytes) return false;
    area.items[key] = value;
    area.bytes = bytes;
    return true;
}

void WebStorage::removeItem(const std::string& origin, const std::string& key) {
    auto area = origins_.find(origin);
    if (area == origins_.end()) return;
    auto item = area->second.items.find(key);
    if (item == area->second.items.end()) return;
    area->second.bytes -= key.size() + item->second.size();
    area->second.items.erase(item);
}

void WebStorage::clear(const std::string& origin) { origins_.erase(origin); }

std::optional<std::string> WebStorage::key(const std::string& origin, std::size_t index) const {
    auto area = origins_.find(origin);
    if (area == origins_.end() || index >= area->second.items.size()) return std::nullopt;
    auto item = area->second.items.begin();
    // Map iterators move one item at a time, so the cost grows with the index; the size check
    // above keeps the walk inside the table.
    std::advance(item, static_cast<std::ptrdiff_t>(index));
    return item->first;
}

std::size_t WebStorage::length(const std::string& origin) const {
    auto area = origins_.find(origin);
    return area == origins_.end() ? 0 : area->second.items.size();
}
