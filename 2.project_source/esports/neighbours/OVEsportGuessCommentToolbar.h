#pragma once
// The comment bar under a topic, in its least form until the amateur matches
// and comments are built: a line with the latest comment (or "说点什么吧"
// when there is none), a write button and a list button with the count.
// The write button runs commentNewBlock; the list button runs
// commentListBlock, or commentNewBlock while the bar has no comments.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"

class OVEsportGuessCommentModel;
class UIButton;
class UILabel;

class OVEsportGuessCommentToolbar : public OVView {
public:
    static constexpr const char* kPlaceholder = "说点什么吧";

    using OVView::OVView;

    std::function<void()> commentNewBlock;
    std::function<void()> commentListBlock;

    void setMessageData(const std::vector<Ref<OVEsportGuessCommentModel>>& comments);
    const std::vector<Ref<OVEsportGuessCommentModel>>& messageData() const { return messages_; }
    bool isEmpty() const { return messages_.empty(); }
    void setCommentNum(std::uint64_t count);
    // The count as the list button shows it: "" for 0, "%.1fw+" from 10000.
    static std::string commentNumText(std::uint64_t count);

    const Ref<UILabel>& tickerLabel() const { return tickerLabel_; }
    const Ref<UIButton>& writeButton() const { return writeButton_; }
    const Ref<UIButton>& listButton() const { return listButton_; }

protected:
    void didInit() override;

private:
    std::vector<Ref<OVEsportGuessCommentModel>> messages_;
    Ref<UILabel> tickerLabel_;
    Ref<UIButton> writeButton_;
    Ref<UIButton> listButton_;
};
