#pragma once
// What the poll-type row tells the poll editor; both methods are optional.
class OVVoteOptionsCell;

class OVVoteOptionsCellDelegate {
public:
    virtual ~OVVoteOptionsCellDelegate() = default;
    virtual void voteOptionsCellDidTapForImageVote(OVVoteOptionsCell& cell) {}
    virtual void voteOptionsCellDidTapForTextVote(OVVoteOptionsCell& cell) {}
};
