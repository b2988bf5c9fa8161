#pragma once
// Pasteboards that the apps of a device share. The general pasteboard holds a
// list of items (each: data per type) and its text; any write to it replaces
// every item, as on a phone. Named pasteboards keep data per type under a
// name; a write replaces only that type. A named board can be marked
// persistent (it outlives its app); boards made with a unique name are named
// by the system, at random. Process-wide and thread-safe: the other apps of
// device/apps run in this process and see the same boards.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

// The type of the general pasteboard's text.
inline constexpr const char* UIPasteboardTypeText = "text/plain;charset=utf-8";
inline constexpr const char* UIPasteboardNameGeneral = "general";

class UIPasteboard : public NSObject {
public:
    using Item = std::map<std::string, Bytes>;

    static Ref<UIPasteboard> generalPasteboard();
    // The pasteboard of the name; made when `create` and missing, else null.
    // An empty name has no pasteboard; the general board's name gives the
    // general board.
    static Ref<UIPasteboard> pasteboardWithName(const std::string& name, bool create);
    // A new board under a random name (a UUID) that no other board has: the
    // other apps cannot find it unless told its name.
    static Ref<UIPasteboard> pasteboardWithUniqueName();
    // Forgets the board and its data; the general board cannot be removed.
    static void removePasteboardWithName(const std::string& name);
    // No named pasteboards and an empty general one (tests).
    static void resetForTesting();

    UIPasteboard(std::string name, bool general) : name_(std::move(name)), general_(general) {}
    const std::string& name() const { return name_; }
    bool isGeneral() const { return general_; }
    bool isPersistent() const;
    void setPersistent(bool persistent);

    // The first item's data of the type (the general board), or the type's data.
    std::optional<Bytes> dataForPasteboardType(const std::string& type) const;
    // General board: the board then holds one item with only this type.
    // Named board: replaces the data of the type.
    void setData(const Bytes& data, const std::string& type);
    // Drops the type from every item; items left empty go.
    void removeDataForPasteboardType(const std::string& type);

    std::vector<Item> items() const;
    void setItems(std::vector<Item> items);
    void addItems(const std::vector<Item>& items);
    long numberOfItems() const;

    // The first item's text; "" when there is none.
    std::string string() const;
    void setString(const std::string& text);

private:
    std::string name_;
    bool general_ = false;
    mutable std::mutex mutex_;
    bool persistent_ = false;
    std::vector<Item> items_;  // named boards keep exactly one item
};
