/*
 * Looks up items by code, name, type or fixed section, and assembles the type tree and the item
 * details. Types lead to items through a link table, so those paths first read the links and then
 * fetch each item by its code. getItemWithCode serves as the shared single lookup, and
 * getItemsInCodes takes a text of codes, which the hero service also uses for recommended items.
 */
#include "8_db/item/OVDBItemService.h"

#include "8_db/dbManager/OVDbCodeList.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/item/OVDbItem.h"
#include "8_db/item/OVDbItemRelateType.h"
#include "8_db/item/OVDbItemType.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

namespace {
Ref<OVDbItem> items() { return OVDbManager::shareDbManager()->itemDb(); }
}  // namespace

std::vector<Ref<OVItemTypeModel>> OVDBItemService::getItemTypeWithParentCode(std::int64_t parentCode) {
    return OVDbManager::shareDbManager()->itemTypeDb()->getItemTypeByParentCode(parentCode);
}

// Builds a tree of two type levels, with the items attached to the lower one. Parent code 0 marks
// the main types. Each type and each linked item costs its own query, so the work grows with the
// whole catalogue.
std::vector<Ref<OVItemTypeModel>> OVDBItemService::getMainTypeWithSubTypesAndItems() {
    auto mainTypes = getItemTypeWithParentCode(0);
    for (auto& mainType : mainTypes) {
        auto subTypes = getItemTypeWithParentCode(mainType->code);
        for (auto& subType : subTypes) subType->relateItems = getItemsWithItemTypeCode(subType->code);
        // The subtypes are moved into the parent only after their items are attached.
        mainType->subItemTypes = std::move(subTypes);
    }
    return mainTypes;
}

std::vector<Ref<OVItemRelateTypeModel>> OVDBItemService::getItemCodesWithItemTypeCode(std::int64_t typeCode) {
    return OVDbManager::shareDbManager()->itemRelateTypeDb()->getItemCodeWithItemTypeCode(typeCode);
}

std::vector<Ref<OVItemModel>> OVDBItemService::getItemsWithItemTypeCode(std::int64_t typeCode) {
    std::vector<Ref<OVItemModel>> list;
    for (const auto& link : getItemCodesWithItemTypeCode(typeCode)) {
        // A link whose item no longer exists is skipped; the others keep the order of the links.
        if (auto item = getItemWithCode(link->item_code)) list.push_back(std::move(item));
    }
    return list;
}

// Each section from 1 to 4 has a fixed choice of item codes; any other section passes on an empty
// text.
std::vector<Ref<OVItemModel>> OVDBItemService::getItemsWithMajorType(std::int64_t section) {
    const char* codes = "";
    switch (section) {
        case 1: codes = "10127,10115,10237,10047,10125"; break;
        case 2: codes = "10228,10251,10082,12313,10124"; break;
        case 3: codes = "10048,10069,10300,10257,10097"; break;
        case 4: codes = "10087,10085"; break;
        default: break;
    }
    return getItemsInCodes(codes);
}

std::vector<Ref<OVItemModel>> OVDBItemService::searchItemsWithName(const std::string& text) {
    // The pattern helper and the escape clause belong together: the clause tells SQL which
    // character marks a literal % or _ in the pattern.
    return FZDbBase::modelsOf<OVItemModel>(
        items()->queryWithWhereField(std::string("where name like ?") + FZDbBase::kLikeEscapeClause,
                                     {Value(FZDbBase::likeContainsPattern(text))}));
}

// The parts are read with the plain lookup, so only one level of the formula is resolved and parts
// do not bring their own parts.
Ref<OVItemModel> OVDBItemService::getItemDetailWithCode(std::int64_t code) {
    auto item = getItemWithCode(code);
    if (!item) return nullptr;
    if (FZDbBase::nonEmpty(item->synthetic_formula)) {
        std::vector<Ref<OVItemModel>> parts;
        for (const auto& piece : str::components(*item->synthetic_formula, " ")) {
            // Pieces that are not whole numbers, or whose item is missing, are dropped. A code
            // listed twice gives the part twice. This code hides the parameter of the same name.
            const auto code = str::wholeNumber<std::int64_t>(piece);
            if (auto part = code ? getItemWithCode(*code) : nullptr) parts.push_back(std::move(part));
        }
        item->syntheticFormulas = std::move(parts);
    }
    return item;
}

std::optional<std::vector<Ref<OVItemModel>>> OVDBItemService::getItemsWithCodes(const std::vector<Value>& codes) {
    return items()->getItemDetailWithSyntheticFormulaCodes(codes);
}

Ref<OVItemModel> OVDBItemService::getItemWithCode(std::int64_t code) {
    return as<OVItemModel>(items()->getByCode(code));
}

std::vector<Ref<OVItemModel>> OVDBItemService::getItemsInCodes(const std::string& codes) {
    return FZDbBase::modelsOf<OVItemModel>(OVDbCodeList::fromText(codes).query(*items()));
}
