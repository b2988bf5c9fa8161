#pragma once
// Named pasteboards that the apps of a device share: data per type under a
// name. Only the named kind exists here (the general pasteboard is not
// needed). Process-wide and thread-safe; nothing leaves the process.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class UIPasteboard : public NSObject {
public:
    // The pasteboard of the name; made when `create` and missing, else null.
    // An empty name has no pasteboard.
    static Ref<UIPasteboard> pasteboardWithName(const std::string& name, bool create);
    static void removePasteboardWithName(const std::string& name);
    // No pasteboards at all (tests).
    static void resetForTesting();

    explicit UIPasteboard(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::optional<Bytes> dataForPasteboardType(const std::string& type) const;
    // Replaces the data of the type.
    void setData(const Bytes& data, const std::string& type);

private:
    std::string name_;
    mutable std::mutex mutex_;
    std::map<std::string, Bytes> items_;
};
