/*
 * Builds a where clause from up to three conditions, on attack type, name and positions, joined by
 * "and", and runs it through OVDBHeroService. Bound values are collected in the order of their "?"
 * marks.
 */
#include "gamedata/browser/hero/OVHeroSearchHelper.h"

#include "8_db/dbManager/FZDbBase.h"
#include "8_db/hero/OVDBHeroService.h"

std::string OVHeroSearchHelper::containsPattern(const std::string& text) { return FZDbBase::likeContainsPattern(text); }

std::string OVHeroSearchHelper::whereClauseWithFilter(std::uint64_t filter, const std::string& text,
                                                      std::vector<Value>* arguments) {
    std::string positions;
    int positionCount = 0;
    for (int bit = 2; bit <= 7; ++bit) {
        if ((filter & (1ULL << bit)) == 0) continue;
        if (!positions.empty()) positions += " or ";
        // Bit 2 stands for position 1, so filter 12 (bits 2 and 3) asks for positions 1 and 2.
        positions += "position_code = " + std::to_string(bit - 1);
        ++positionCount;
    }
    const bool melee = (filter & 1) != 0;
    const bool ranged = (filter & 2) != 0;
    std::string where;
    if (melee && ranged) {
        where = "attack_type = 2";
    } else if (melee || ranged) {
        where = "attack_type in (" + std::string(melee ? "0" : "1") + ",2)";
    }
    if (!text.empty()) {
        if (!where.empty()) where += " and ";
        where += std::string("(name like ?") + FZDbBase::kLikeEscapeClause + " or short_name like ?" +
                 FZDbBase::kLikeEscapeClause + ")";
        // The clause has two "?", one for each name column, so the pattern is added twice.
        const std::string pattern = containsPattern(text);
        if (arguments) {
            arguments->push_back(Value(pattern));
            arguments->push_back(Value(pattern));
        }
    }
    if (positionCount > 0) {
        // The "or" matches a row for any chosen position; the count then keeps heroes with at
        // least as many matching rows as positions chosen. This relies on one row per hero and
        // position.
        const std::string tail = "where " + positions + " group by hero_code having count(*) >= " +
                                 std::to_string(positionCount);
        if (!where.empty()) where += " and ";
        where += "code in (" + OVDBHeroService::getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(tail) + ")";
    }
    return where.empty() ? where : "where " + where;
}

std::vector<Ref<OVHeroModel>> OVHeroSearchHelper::searchWithFilter(std::uint64_t filter, const std::string& text) {
    std::vector<Value> arguments;
    const std::string where = whereClauseWithFilter(filter, text, &arguments);
    return OVDBHeroService::getHeroWithWhereField(where, arguments);
}
