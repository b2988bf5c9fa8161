/*
 * Keeps the process's pasteboards in one registry, a general board plus a map of named ones, and
 * implements reads and writes of a board's items. The static functions find, make or drop boards
 * under the registry's mutex, while the instance methods guard their own board's contents with
 * mutex_; the two locks are not nested. Writes branch on general_: the general board may hold a
 * list of items, a named board gathers its types in the first one.
 */
#include "uikit/UIPasteboard.h"

#include "foundation/Crypto.h"

namespace {
struct UIPasteboardRegistry {
    std::mutex mutex;
    std::map<std::string, Ref<UIPasteboard>> named;
    Ref<UIPasteboard> general = New<UIPasteboard>(UIPasteboardNameGeneral, true);
};

UIPasteboardRegistry& uiPasteboardRegistry() {
    // Allocated once and not deleted, so the boards stay usable while static objects are destroyed
    // at exit.
    static auto* registry = new UIPasteboardRegistry;
    return *registry;
}
}  // namespace

Ref<UIPasteboard> UIPasteboard::generalPasteboard() {
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.general;
}

Ref<UIPasteboard> UIPasteboard::pasteboardWithName(const std::string& name, bool create) {
    if (name.empty()) return nullptr;
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    // Checked before the map, so no named board can take the general board's name.
    if (name == UIPasteboardNameGeneral) return registry.general;
    auto it = registry.named.find(name);
    if (it != registry.named.end()) return it->second;
    if (!create) return nullptr;
    auto board = New<UIPasteboard>(name, false);
    registry.named[name] = board;
    return board;
}

Ref<UIPasteboard> UIPasteboard::pasteboardWithUniqueName() {
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    // Random, so that another app cannot guess the board an exchange is on.
    std::string name;
    // The check and the insertion below share one lock, so no other thread can claim the name in
    // between.
    do {
        name = Crypto::uuidString();
    } while (registry.named.count(name));
    auto board = New<UIPasteboard>(name, false);
    registry.named[name] = board;
    return board;
}

void UIPasteboard::removePasteboardWithName(const std::string& name) {
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    // Only the registry's reference goes: a caller that still holds the board can go on using it,
    // and creating the name again makes a separate board. The general board is not in this map, so
    // its name erases nothing.
    registry.named.erase(name);
}

void UIPasteboard::resetForTesting() {
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    registry.named.clear();
    registry.general = New<UIPasteboard>(UIPasteboardNameGeneral, true);
}

bool UIPasteboard::isPersistent() const {
    std::lock_guard lock(mutex_);
    return persistent_ || general_;
}

void UIPasteboard::setPersistent(bool persistent) {
    std::lock_guard lock(mutex_);
    persistent_ = persistent;
}

std::optional<Bytes> UIPasteboard::dataForPasteboardType(const std::string& type) const {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    auto it = items_.front().find(type);
    return it == items_.front().end() ? std::nullopt : std::optional<Bytes>(it->second);
}

void UIPasteboard::setData(const Bytes& data, const std::string& type) {
    std::lock_guard lock(mutex_);
    // The general board starts over with one empty item, which drops its other types. A named
    // board gets a new item only when it has none, so front() is valid below.
    if (general_ || items_.empty()) items_.assign(1, Item{});
    items_.front()[type] = data;
}

void UIPasteboard::removeDataForPasteboardType(const std::string& type) {
    std::lock_guard lock(mutex_);
    for (auto& item : items_) item.erase(type);
    std::erase_if(items_, [](const Item& item) { return item.empty(); });
}

std::vector<UIPasteboard::Item> UIPasteboard::items() const {
    std::lock_guard lock(mutex_);
    return items_;
}

void UIPasteboard::setItems(std::vector<Item> items) {
    std::erase_if(items, [](const Item& item) { return item.empty(); });
    std::lock_guard lock(mutex_);
    items_ = std::move(items);
    if (!general_ && items_.size() > 1) items_.resize(1);
}

void UIPasteboard::addItems(const std::vector<Item>& items) {
    std::lock_guard lock(mutex_);
    for (const auto& item : items) {
        if (item.empty()) continue;
        // A named board merges into its first item, later data winning: adding {A:1} and then
        // {A:2, B:3} leaves {A:2, B:3}.
        if (!general_ && !items_.empty()) {
            for (const auto& [type, data] : item) items_.front()[type] = data;
        } else {
            items_.push_back(item);
        }
    }
}

long UIPasteboard::numberOfItems() const {
    std::lock_guard lock(mutex_);
    return static_cast<long>(items_.size());
}

std::string UIPasteboard::string() const {
    // The lock is taken inside this call; taking mutex_ here too would lock a non-recursive mutex
    // twice.
    auto data = dataForPasteboardType(UIPasteboardTypeText);
    return data ? std::string(data->begin(), data->end()) : std::string();
}

void UIPasteboard::setString(const std::string& text) { setData(Bytes(text.begin(), text.end()), UIPasteboardTypeText); }
