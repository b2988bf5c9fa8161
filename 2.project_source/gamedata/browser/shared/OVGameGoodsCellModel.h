#pragma once
// One section of a game-data grid: its title, whether it is a sub-heading,
// and its rows (items, or the owner page's own row objects).
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVGameGoodsCellModel : public NSObject {
public:
    std::string title;
    bool isSubTitle = false;
    // None or empty: a header without rows.
    std::optional<std::vector<Ref<NSObject>>> cells;

    std::size_t rowCount() const { return cells ? cells->size() : 0; }
    template <class T>
    Ref<T> rowAt(std::size_t index) const {
        if (!cells || index >= cells->size()) return nullptr;
        return std::dynamic_pointer_cast<T>((*cells)[index]);
    }
};
