/*
 * Turns texts or values into a list of elements and selects the rows whose column equals one of
 * them. The factories all end in the constructor, which trims texts and flags empty ones, and
 * query() relies on that flag.
 */
#include "8_db/dbManager/OVDbCodeList.h"

#include "8_db/dbManager/FZDbBase.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"

OVDbCodeList::OVDbCodeList(std::vector<Value> elements) : elements_(std::move(elements)) {
    for (auto& e : elements_) {
        if (!e.is_string()) continue;
        std::string trimmed = str::trim(e.get<std::string>());
        // "7, ,9" splits into "7", " " and "9"; the blank piece trims to "" and disables the whole
        // list.
        if (trimmed.empty()) selectsNothing_ = true;
        e = trimmed;
    }
}

OVDbCodeList::~OVDbCodeList() = default;

OVDbCodeList OVDbCodeList::fromValues(const std::vector<Value>& values) {
    std::vector<Value> kept;
    for (const auto& v : values) {
        if (v.is_string() || v.is_number()) kept.push_back(v);
    }
    return OVDbCodeList(std::move(kept));
}

std::vector<std::string> OVDbCodeList::split(const std::string& text) { return str::components(text, ","); }

OVDbCodeList OVDbCodeList::fromText(const std::string& text) {
    // Blank text would otherwise split into one empty piece; here the list simply has no elements.
    if (str::trim(text).empty()) return OVDbCodeList({});
    auto pieces = split(text);
    return OVDbCodeList(std::vector<Value>(pieces.begin(), pieces.end()));
}

std::vector<Ref<NSObject>> OVDbCodeList::query(const FZDbBase& table, const std::string& column) const {
    if (selectsNothing_) return {};
    auto name = FZDbBase::identifier(column);
    if (!name) return {};
    std::string marks;
    for (std::size_t i = 0; i < elements_.size(); ++i) marks += i ? ",?" : "?";
    return table.queryWithWhereField("where " + *name + " in (" + marks + ")", elements_);
}
