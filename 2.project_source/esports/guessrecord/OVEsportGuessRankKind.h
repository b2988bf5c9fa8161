#pragma once
// The six ranking kinds of the guess rankings (0 to 5): the server's index,
// the texts of a page and its own-row header, how a row's value is written
// and the event logged when its page is chosen.
#include <string>

class OVEsportAllTypeRanksModel;

struct OVEsportGuessRankKind {
    int type;
    const char* serverIndex;
    const char* pageTitle;
    const char* valueTitle;
    const char* ownValueTitle;
    const char* ownPlaceTitle;
    const char* explanation;
    void (*logSelected)();

    // None for a kind outside 0-5.
    static const OVEsportGuessRankKind* of(int type);
    // The value of an entry for the kind; "--" without an entry, empty for
    // an unknown kind.
    static std::string valueText(const OVEsportAllTypeRanksModel* entry, int type);
};
