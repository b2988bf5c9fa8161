/*
 * Holds one game as plain 64-bit integers and declares the table that fills them from JSON. A
 * field that nothing fills reads as 0, so a 0 alone does not prove that the server sent one.
 */
#pragma once
// One game of a role. GameTime and EndTime are the digits yyyyMMddHHmm in one
// number (see OVRecordDate).
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVHistoryGainsModel : public NSObject {
public:
    std::int64_t id_ = 0;
    std::int64_t userId = 0;
    std::int64_t result = 0;
    std::int64_t heroType = 0;
    std::int64_t platType = 0;
    std::int64_t platGold = 0;
    std::int64_t gameGold = 0;
    std::int64_t score = 0;
    std::int64_t exp = 0;
    std::int64_t eq1 = 0;
    std::int64_t eq2 = 0;
    std::int64_t eq3 = 0;
    std::int64_t eq4 = 0;
    std::int64_t eq5 = 0;
    std::int64_t eq6 = 0;
    std::int64_t kha = 0;
    std::int64_t saa = 0;
    std::int64_t kea = 0;
    std::int64_t ksa = 0;
    std::int64_t kba = 0;
    std::int64_t kna = 0;
    std::int64_t sk = 0;
    std::int64_t sm = 0;
    std::int64_t opd = 0;
    std::int64_t sd = 0;
    std::int64_t da = 0;
    std::int64_t map = 0;
    std::int64_t heroModel = 0;
    // Twelve digits such as 202401311830 exceed the largest unsigned 32-bit value, 4294967295, so
    // this must stay 64 bits wide.
    std::int64_t gameTime = 0;
    std::int64_t evaluateState = 0;
    std::int64_t gameMode = 0;
    std::int64_t endTime = 0;

    static const ModelMapping<OVHistoryGainsModel>& mapping();
};
