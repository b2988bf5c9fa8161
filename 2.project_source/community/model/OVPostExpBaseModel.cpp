/*
 * Converts a level record to and from a dictionary of four entries. Both directions use the same
 * key strings, so a key changed on one side must be changed on the other.
 */
#include "community/model/OVPostExpBaseModel.h"

#include "core/Value.h"
#include "foundation/ValueAccess.h"

OVPostExpBaseModel::OVPostExpBaseModel(const Value& dictionary) {
    rank = integerForKey(dictionary, "rank");
    nextExp = integerForKey(dictionary, "nextExp");
    currentExperience = integerForKey(dictionary, "currentExperience");
    rankName = stringForKey(dictionary, "rankName");
}

Value OVPostExpBaseModel::transToDictionary() const {
    return Value{{"rank", rank}, {"nextExp", nextExp}, {"currentExperience", currentExperience},
                 {"rankName", rankName}};
}
