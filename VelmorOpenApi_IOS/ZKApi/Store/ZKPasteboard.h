#pragma once
// One named, persistent system pasteboard holding one item whose type is the
// board's name; the same type is used when the content goes to the general
// pasteboard instead.
#include <string>

#include "core/NSObject.h"

class UIPasteboard;

class ZKPasteboard : public NSObject {
public:
    explicit ZKPasteboard(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // Empties the item on the named board and drops it from the general one.
    void clear();

protected:
    // Made when missing and marked persistent.
    Ref<UIPasteboard> board() const;

private:
    std::string name_;
};
