#pragma once
// The item queries of the screens: type tree, featured sections, search by
// name, one item with its synthesis parts. No state; nothing cached.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "8_db/item/OVItemModel.h"
#include "8_db/item/OVItemRelateTypeModel.h"
#include "8_db/item/OVItemTypeModel.h"

class OVDBItemService {
public:
    static std::vector<Ref<OVItemTypeModel>> getItemTypeWithParentCode(std::int64_t parentCode);
    // Main types with their sub types, and the sub types with their items.
    static std::vector<Ref<OVItemTypeModel>> getMainTypeWithSubTypesAndItems();
    static std::vector<Ref<OVItemRelateTypeModel>> getItemCodesWithItemTypeCode(std::int64_t typeCode);
    // In link order; links to missing items are left out.
    static std::vector<Ref<OVItemModel>> getItemsWithItemTypeCode(std::int64_t typeCode);
    // Featured section 1 to 4; any other section is empty.
    static std::vector<Ref<OVItemModel>> getItemsWithMajorType(std::int64_t section);
    // Items whose name contains the text; "%", "_" and quotes match themselves.
    static std::vector<Ref<OVItemModel>> searchItemsWithName(const std::string& text);
    static Ref<OVItemModel> getItemDetailWithCode(std::int64_t code);
    static std::optional<std::vector<Ref<OVItemModel>>> getItemsWithCodes(const std::vector<Value>& codes);
    static Ref<OVItemModel> getItemWithCode(std::int64_t code);
    // Codes as a comma-separated text; table order.
    static std::vector<Ref<OVItemModel>> getItemsInCodes(const std::string& codes);
};
