#pragma once
// A list of mapped models as one object: what a reply that is a JSON array
// (or carries one) becomes when a model class is given.
#include <vector>

#include "core/NSObject.h"

class ModelList : public NSObject {
public:
    ModelList() = default;
    explicit ModelList(std::vector<Ref<NSObject>> items) : items(std::move(items)) {}

    std::vector<Ref<NSObject>> items;

    std::size_t count() const { return items.size(); }
    // The items as their model class (items of another class are left out).
    template <class T>
    std::vector<Ref<T>> itemsAs() const {
        std::vector<Ref<T>> out;
        out.reserve(items.size());
        for (const auto& item : items) {
            if (auto typed = std::dynamic_pointer_cast<T>(item)) out.push_back(std::move(typed));
        }
        return out;
    }
};
