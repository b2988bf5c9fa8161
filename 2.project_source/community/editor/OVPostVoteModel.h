#pragma once
// The poll of a thread: decoded from a thread item's "pollInfo", shown by the
// poll blocks, and filled by the poll editor as the request of a new poll.
#include <cstdint>
#include <string>
#include <vector>

#include "community/editor/OVPostVoteOptionModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostVoteModel : public NSObject {
public:
    using Options = std::vector<Ref<OVPostVoteOptionModel>>;

    std::int64_t tid = 0;
    std::int64_t multiple = 0;
    // Kept as received; the client puts no upper bound on ticked options.
    std::int64_t maxChoices = 0;
    std::int64_t isImage = 0;
    // Decoded: seconds left, 0 no limit, negative closed. New poll: days.
    std::int64_t expiration = 0;
    std::int64_t voters = 0;
    std::int64_t allowVote = 0;
    // The options in server order.
    Options pollOption;

    // Creation only: option texts (or captions), uploaded image keys, description.
    std::vector<std::string> pollTextArray;
    std::vector<std::string> pollImg;
    std::string text;

    // The same option objects, most votes first (equal counts keep server
    // order). Sorted again whenever the options or their counts changed
    // since the last read, so the order always follows the counts.
    const Options& sortOption();
    void setSortOption(Options sorted);

    bool isExpired() const { return expiration < 0; }

    static Options sortedByVotes(const Options& options);
    static const ModelMapping<OVPostVoteModel>& mapping();

private:
    Options sortOption_;
};
