/*
 * Orders a poll's options by votes and describes how the poll is read from the server's fields.
 * The mapping fills pollOption, which keeps the order received; sortOption derives the ranked list
 * from it on each call and stores the result in sortOption_.
 */
#include "community/editor/OVPostVoteModel.h"

#include <algorithm>

#include "network/mapping/ModelMapping.h"

OVPostVoteModel::Options OVPostVoteModel::sortedByVotes(const Options& options) {
    Options sorted;
    // Null entries are left out, since the comparison below reads votes from both sides.
    for (const auto& option : options)
        if (option) sorted.push_back(option);
    // Equal counts keep their given order: votes of 3, 5, 3 become 5, first 3, second 3.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->votes > b->votes; });
    return sorted;
}

const OVPostVoteModel::Options& OVPostVoteModel::sortOption() {
    // Sorted afresh from the server's order (a poll holds a handful of options):
    // a changed count must not leave equal counts in the order of an earlier sort.
    Options sorted = sortedByVotes(pollOption);
    // Replaced only when different, so a reference from an earlier call keeps its contents while
    // the ranking is unchanged.
    if (sorted != sortOption_) sortOption_ = std::move(sorted);
    return sortOption_;
}

// A list set here lasts until the next sortOption(), which replaces it if it differs from the
// ranking of pollOption.
void OVPostVoteModel::setSortOption(Options sorted) { sortOption_ = std::move(sorted); }

const ModelMapping<OVPostVoteModel>& OVPostVoteModel::mapping() {
    using M = OVPostVoteModel;
    constexpr auto zero = NullMapping::AsZero;
    // Built once, on the first call, and shared by later ones.
    static const auto table = ModelMapping<M>()
                                  .field("tid", &M::tid)
                                  .field("multiple", &M::multiple, zero)
                                  .field("maxchoices", &M::maxChoices, zero)
                                  .field("isimage", &M::isImage, zero)
                                  .field("expiration", &M::expiration, zero)
                                  .field("voters", &M::voters, zero)
                                  .field("allowVote", &M::allowVote, zero)
                                  .field("pollOption", &M::pollOption);
    return table;
}
