#include "community/editor/OVPostVoteModel.h"

#include <algorithm>

#include "network/mapping/ModelMapping.h"

namespace {

bool voteCacheStillValid(const OVPostVoteModel::Options& cache, const OVPostVoteModel::Options& options) {
    if (cache.size() != options.size()) return false;
    // Same members (a poll holds a handful of options) and still in order.
    for (const auto& option : options)
        if (std::find(cache.begin(), cache.end(), option) == cache.end()) return false;
    for (std::size_t i = 1; i < cache.size(); ++i)
        if (!cache[i - 1] || !cache[i] || cache[i - 1]->votes < cache[i]->votes) return false;
    return true;
}

}  // namespace

OVPostVoteModel::Options OVPostVoteModel::sortedByVotes(const Options& options) {
    Options sorted;
    for (const auto& option : options)
        if (option) sorted.push_back(option);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->votes > b->votes; });
    return sorted;
}

const OVPostVoteModel::Options& OVPostVoteModel::sortOption() {
    if (!voteCacheStillValid(sortOption_, pollOption)) sortOption_ = sortedByVotes(pollOption);
    return sortOption_;
}

void OVPostVoteModel::setSortOption(Options sorted) { sortOption_ = std::move(sorted); }

const ModelMapping<OVPostVoteModel>& OVPostVoteModel::mapping() {
    using M = OVPostVoteModel;
    constexpr auto zero = NullMapping::AsZero;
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
