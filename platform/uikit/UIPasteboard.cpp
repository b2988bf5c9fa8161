#include "uikit/UIPasteboard.h"

namespace {
struct UIPasteboardRegistry {
    std::mutex mutex;
    std::map<std::string, Ref<UIPasteboard>> named;
};

UIPasteboardRegistry& uiPasteboardRegistry() {
    static auto* registry = new UIPasteboardRegistry;
    return *registry;
}
}  // namespace

Ref<UIPasteboard> UIPasteboard::pasteboardWithName(const std::string& name, bool create) {
    if (name.empty()) return nullptr;
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.named.find(name);
    if (it != registry.named.end()) return it->second;
    if (!create) return nullptr;
    auto board = New<UIPasteboard>(name);
    registry.named[name] = board;
    return board;
}

void UIPasteboard::removePasteboardWithName(const std::string& name) {
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    registry.named.erase(name);
}

void UIPasteboard::resetForTesting() {
    auto& registry = uiPasteboardRegistry();
    std::lock_guard lock(registry.mutex);
    registry.named.clear();
}

std::optional<Bytes> UIPasteboard::dataForPasteboardType(const std::string& type) const {
    std::lock_guard lock(mutex_);
    auto it = items_.find(type);
    return it == items_.end() ? std::nullopt : std::optional<Bytes>(it->second);
}

void UIPasteboard::setData(const Bytes& data, const std::string& type) {
    std::lock_guard lock(mutex_);
    items_[type] = data;
}
