#pragma once
// The list of a "where code in (...)" condition. The elements are bound as
// parameters, one "?" each, and the rows come back in table order. An empty
// element (an empty text, a trailing or doubled comma) would make the written
// list invalid and select nothing, so such a list selects nothing here too.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class FZDbBase;

class OVDbCodeList {
public:
    explicit OVDbCodeList(std::vector<Value> elements);
    ~OVDbCodeList();
    // Texts and numbers of the list; elements of any other kind are left out.
    static OVDbCodeList fromValues(const std::vector<Value>& values);
    // The pieces of a comma-separated text ("" holds no element).
    static OVDbCodeList fromText(const std::string& text);
    // The pieces of `text` split at "," (an empty text gives one empty piece).
    static std::vector<std::string> split(const std::string& text);

    // "where <column> in (?,?)" run through the table's row mapping.
    std::vector<Ref<NSObject>> query(const FZDbBase& table, const std::string& column = "code") const;

    const std::vector<Value>& elements() const { return elements_; }

private:
    std::vector<Value> elements_;
    bool selectsNothing_ = false;
};
