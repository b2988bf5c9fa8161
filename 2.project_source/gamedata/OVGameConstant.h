#pragma once
// The words and pictures of the record servers' codes: game results, mode
// names, the evaluation titles of a game and the kill-streak and multi-kill
// titles. Tables are fixed; every record screen shares one instance.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVGameConstant : public NSObject {
public:
    static Ref<OVGameConstant> sharedInstance();

    // Result code as decimal text → long description (no entry for 8).
    const std::map<std::string, std::string>& getGameResult() const;
    // "" for a code without an entry.
    std::string getResultDescWithCode(std::int64_t code) const;
    // The short result word of the coloured badge; codes without a word of
    // their own read "其他", never nothing.
    std::string gameResultDescWithCode(std::int64_t code) const;
    // The result picture's name; "" for codes without one.
    std::string gameResultImgWithCode(std::int64_t code) const;
    bool gameResultIsWin(std::int64_t code) const;
    bool gameResultIsLost(std::int64_t code) const;

    // Mode code as decimal text → mode name.
    const std::map<std::string, std::string>& getGameMode() const;
    // "" for an unknown mode.
    std::string getGameModeWithCode(std::int64_t code) const;

    // The eight evaluation titles; the title at index i is bit i of a state.
    const std::vector<std::string>& getEvaluates() const;
    // The titles of the set bits among the lowest eight, bit 0 first.
    std::vector<std::string> getEvaluatesWithState(std::int64_t state) const;
    // The same joined with "|".
    std::string getEvaluatesStrWithState(std::int64_t state) const;

    // Multi-kill and kill-streak titles; a negative code reads as 0, codes
    // without a title as their number.
    std::string getGameSMWithCode(std::int64_t code) const;
    std::string getGameSKWithCode(std::int64_t code) const;
};
