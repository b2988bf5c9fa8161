/*
 * Computes a hero's values at a level from its starting values and growths, and builds its icon
 * address. Nearly all formulas are a start value plus growth times the levels gained, so nothing
 * is stored and the model stays unchanged.
 */
#include "8_db/hero/OVHeroModel.h"

#include "8_db/dbManager/OVGameDataHosts.h"

namespace {
// Level 1 has gained nothing and gives 0; level 25 gives 24.
double steps(std::int64_t level) { return static_cast<double>(level - 1); }
}  // namespace

std::string OVHeroModel::getIconUrlString() const {
    if (!FZDbBase::nonEmpty(icon)) return "";
    return "http://" + OVGameDataHosts::heroPictureHost() + "/news.kel/images/hero/info/" + *icon;
}

// Every type other than 1 and 2 falls through to intelligence.
double OVHeroModel::attackGrowth() const {
    if (type == 1) return power_growth;
    if (type == 2) return agile_growth;
    return intelligence_growth;
}

double OVHeroModel::getPowerAtLevel(std::int64_t level) const {
    return static_cast<double>(power) + steps(level) * power_growth;
}

// Each point of power adds 19. With baseLife 150, power 23 and growth 2.5, level 3 gives 150 + 437
// + 2 * 47.5 = 682.
double OVHeroModel::getHpAtLevel(std::int64_t level) const {
    return static_cast<double>(baseLife + power * 19) + steps(level) * (power_growth * 19);
}

double OVHeroModel::getMPAtLevel(std::int64_t level) const {
    return static_cast<double>(intelligence * 13) + steps(level) * (intelligence_growth * 13);
}

double OVHeroModel::getMinAttackAtLevel(std::int64_t level) const {
    return static_cast<double>(magic_min_attack) + steps(level) * attackGrowth();
}

double OVHeroModel::getMaxAttackAtLevel(std::int64_t level) const {
    return static_cast<double>(magic_max_attack) + steps(level) * attackGrowth();
}

double OVHeroModel::getAvrageAttackAtLevel(std::int64_t level) const {
    return getMinAttackAtLevel(level) * 0.5 + getMaxAttackAtLevel(level) * 0.5;
}

// Agility raises the speed by one percent a point: 30 points at the level give 1.3 * 0.588, about
// 0.765.
double OVHeroModel::getAttackSpeedAtLevel(std::int64_t level) const {
    return ((static_cast<double>(agile) + steps(level) * agile_growth) / 100 + 1) * 0.5882352941176471;
}

double OVHeroModel::getDefenseAtLevel(std::int64_t level) const {
    return static_cast<double>(defense) + steps(level) * ((agile_growth * 6) / 7);
}

// The expression reduces to d / (d + 1), a fraction and not a percentage: defense 25 gives 0.25 /
// 1.25 = 0.2.
double OVHeroModel::getDamageReduceAtLevel(std::int64_t level) const {
    double d = getDefenseAtLevel(level) * 0.01;
    return 1 - (1 - d / (d + 1));
}
