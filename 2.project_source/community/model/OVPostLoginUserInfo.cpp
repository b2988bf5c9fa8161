/*
 * Maps the signed-in user between JSON and the model. Numbers are entered with the AsZero null
 * rule, while the strings, the adminOperate object and the raw medal value are entered without it.
 * The table is built on the first call, and later calls return the same one.
 */
#include "community/model/OVPostLoginUserInfo.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostLoginUserInfo>& OVPostLoginUserInfo::mapping() {
    using M = OVPostLoginUserInfo;
    constexpr auto zero = NullMapping::AsZero;
    // Some keys differ from their fields in letter case only: "ismaingroup" fills isMainGroup and
    // "nametimes" fills nameTimes, so the strings cannot be derived from the field names. A field
    // left out of this table, as roleinfo is, is neither read from JSON nor written to it.
    static const auto table = ModelMapping<M>()
                                  .field("sid", &M::sid)
                                  .field("uid", &M::uid, zero)
                                  .field("userName", &M::userName)
                                  .field("photoUrl", &M::photoUrl)
                                  .field("credits", &M::credits, zero)
                                  .field("groupid", &M::groupid, zero)
                                  .field("adminOperate", &M::adminOperate)
                                  .field("groupName", &M::groupName)
                                  .field("ismaingroup", &M::isMainGroup, zero)
                                  .field("reduceExperience", &M::reduceExperience, zero)
                                  .field("currentExperience", &M::currentExperience, zero)
                                  .field("currentTotalCredit", &M::currentTotalCredit, zero)
                                  .field("isfirstLogin", &M::isfirstLogin, zero)
                                  .field("nametimes", &M::nameTimes, zero)
                                  .field("rank", &M::rank, zero)
                                  .field("nextExp", &M::nextExp, zero)
                                  .field("rankName", &M::rankName)
                                  .field("medal", &M::medal);
    return table;
}
