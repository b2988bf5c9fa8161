#pragma once
// The comment bar along the bottom of a page with comments: a ticker that
// shows the topic's first comments one at a time and moves on every
// autoScrollTimeInterval seconds, a list button with the red count badge and
// a write button. A tap on the ticker or the list button opens the list
// (commentListBlock), or the input (commentNewBlock) while there is nothing
// to list.
//
// The timer holds the bar weakly and stops when the bar leaves its window;
// it starts again when the bar is back in a window with two comments or more.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class NSTimer;
class OVEsportGuessCommentModel;
class UIButton;
class UICollectionView;
class UICollectionViewFlowLayout;
class UILabel;

class OVEsportGuessCommentToolbar : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr const char* kPlaceholder = "说点什么吧";
    static constexpr const char* kCellIdentifier = "OVBaseCollectionCell";
    static constexpr std::int64_t kItemsPerComment = 100;

    using OVView::OVView;
    ~OVEsportGuessCommentToolbar() override;

    std::function<void()> commentNewBlock;
    std::function<void()> commentListBlock;
    double autoScrollTimeInterval = 2.0;

    void setMessageData(const std::vector<Ref<OVEsportGuessCommentModel>>& comments);
    // What the ticker shows: the comments, or the one placeholder comment.
    const std::vector<Ref<OVEsportGuessCommentModel>>& messageData() const { return messageDataArray_; }
    bool isEmpty() const { return isEmpty_; }
    std::int64_t totalItemsCount() const { return totalItemsCount_; }
    void setCommentNum(std::uint64_t count);
    // The count as the badge shows it: "" for 0, "%.1fw+" from 10000.
    static std::string commentNumText(std::uint64_t count);

    void sendIconAction();
    void messageIconAction();
    void automaticScroll();
    // The item the ticker shows now.
    std::int64_t currentItem() const;
    bool isTimerRunning() const;

    const Ref<UICollectionView>& mainView() const { return mainView_; }
    const Ref<UIButton>& sendIcon() const { return sendIcon_; }
    const Ref<UIButton>& messageIcon() const { return messageIcon_; }
    const Ref<UIView>& backNum() const { return backNum_; }
    const Ref<UILabel>& numBtn() const { return numBtn_; }
    // Kept for the owners that knew the least form.
    const Ref<UIButton>& writeButton() const { return sendIcon_; }
    const Ref<UIButton>& listButton() const { return messageIcon_; }

    void layoutSubviews() override;
    void didMoveToWindow() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    void setupCollectionView();
    void startTimer();
    void stopTimer();
    void scrollToItem(std::int64_t item, bool animated);

    Ref<UICollectionView> mainView_;
    Weak<UICollectionViewFlowLayout> flowLayout_;
    Weak<NSTimer> timer_;
    std::vector<Ref<OVEsportGuessCommentModel>> messageDataArray_;
    std::int64_t totalItemsCount_ = 0;
    bool isEmpty_ = false;
    Ref<UIView> backview_;
    Ref<UIButton> sendIcon_;
    Ref<UIButton> messageIcon_;
    Ref<UIView> backNum_;
    Ref<UILabel> numBtn_;
};
