#pragma once
// The owned-hero and owned-skin answers carry codes as JSON numbers or texts.
// Only whole numbers are codes: an integer, or a text of decimal digits, each
// within 64 bits. Anything else (fractions, quotes, SQL, objects) is skipped,
// a code given twice counts once, and the codes go to the database as
// integers.
#include <vector>

#include "core/Value.h"

class OVWealthCodeList {
public:
    static std::vector<Value> integerCodesOf(const Value& answerList);
};
