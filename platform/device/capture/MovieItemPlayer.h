#pragma once
// Plays one MoviePlayerItem on the run loop's clock: the position moves
// while playing, and at the end the item's end-of-item notification is
// posted (on the default centre, the item as object) and playback pauses.
#include "core/NSObject.h"
#include "core/RunLoop.h"

class MoviePlayerItem;

class MovieItemPlayer : public NSObject {
public:
    explicit MovieItemPlayer(Ref<MoviePlayerItem> item);
    ~MovieItemPlayer() override;

    const Ref<MoviePlayerItem>& currentItem() const { return item_; }
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    double currentTime() const;
    void seekToTime(double seconds);

private:
    void scheduleEnd();
    void reachedEnd();

    Ref<MoviePlayerItem> item_;
    bool playing_ = false;
    double offset_ = 0;
    double startedAt_ = 0;
    RunLoop::TaskId endTask_ = 0;
};
