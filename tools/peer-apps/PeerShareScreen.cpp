/*
 * Builds a screen in code where the user picks one receiver for a shared card, and reports the
 * outcome once. viewDidLoad lays out the views and wires the buttons: a row tap stores its name in
 * selected_, and the send and cancel buttons both end in finish. finish hands that name to the
 * completion and gives the completion up.
 */
#include "PeerShareScreen.h"

#include "PeerScreenParts.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

const std::vector<std::string>& PeerShareScreen::friendNames() {
    static const std::vector<std::string> names{"林小雨", "周一鸣", "苍穹战友群"};
    return names;
}

PeerShareScreen::PeerShareScreen(std::string title, std::string description, Bytes preview, Completion completion,
                                 std::string heading, std::vector<std::string> names)
    : cardTitle_(std::move(title)),
      cardDescription_(std::move(description)),
      heading_(std::move(heading)),
      names_(std::move(names)),
      preview_(std::move(preview)),
      completion_(std::move(completion)) {}

void PeerShareScreen::viewDidLoad() {
    auto root = view();
    const CGFloat width = root->bounds().size.width;
    root->setBackgroundColor(UIColor::colorWithWhite(0.96, 1));
    root->addSubview(PeerScreenParts::label(heading_, CGRect{16, 30, width - 32, 30}, 18, true));
    auto cancel = PeerScreenParts::button("取消", CGRect{width - 76, 30, 60, 30});
    // The closures hold the screen weakly: the screen owns its row buttons through friendButtons_,
    // so strong captures would keep both alive.
    Weak<PeerShareScreen> weakSelf = selfRef<PeerShareScreen>();
    cancel->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->finish(false);
    }, UIControlEventTouchUpInside);
    root->addSubview(cancel);

    root->addSubview(PeerScreenParts::card(cardTitle_, cardDescription_, preview_, CGRect{16, 76, width - 32, 96}));

    // Rows are 44 high and 48 apart. Three names sit at 190, 238 and 286, which leaves top at 334
    // and puts the send button at 350.
    CGFloat top = 190;
    for (const auto& name : names_) {
        auto row = PeerScreenParts::button(name, CGRect{16, top, width - 32, 44});
        row->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
        row->addTarget(Weak<NSObject>(), [weakSelf, name](UIControl&, UIEvent*) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->selected_ = name;
            // Rows are matched by title, so choosing one clears the former choice, and rows with
            // equal names light up together.
            for (const auto& button : self->friendButtons_) {
                button->setSelected(button->titleForState(UIControlStateNormal) == name);
            }
        }, UIControlEventTouchUpInside);
        friendButtons_.push_back(row);
        root->addSubview(row);
        top += 48;
    }
    auto send = PeerScreenParts::button("发送", CGRect{16, top + 16, width - 32, 44});
    send->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        // Until a row has been chosen the tap does nothing and the screen stays usable.
        if (auto self = weakSelf.lock(); self && !self->selected_.empty()) self->finish(true);
    }, UIControlEventTouchUpInside);
    root->addSubview(send);
}

void PeerShareScreen::finish(bool sent) {
    if (!completion_) return;
    // Emptying the member before the call makes a second tap, or a call back into finish, return
    // at the check above. A cancel still passes the name chosen so far, so the receiver must look
    // at sent first.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    completion(sent, selected_);
}
