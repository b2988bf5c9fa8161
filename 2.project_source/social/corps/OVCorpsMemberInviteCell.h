/*
 * Declares a row that is filled in one of two ways and hands its button taps to a block. The fill
 * method used last decides which of user() and gameUser() can be non-null.
 */
#pragma once
// A search result row with "邀请组队": a user of the app, or a game account
// with its realm, name, mode, score and origin line.
#include <functional>

#include "base/OVBaseCell.h"

class OVEsportUserGameAccount;
class OVEsportUserModel;
class UIButton;
class UIImageView;
class UILabel;

class OVCorpsMemberInviteCell : public OVBaseCell {
public:
    using InviteBlock = std::function<void(const Ref<NSObject>&)>;

    using OVBaseCell::OVBaseCell;

    // Fits a one-line origin text: 10 above the avatar, 40 for it and a gap of 5 leave 20 points
    // for the line.
    static float cellHeight() { return 75; }
    // The origin line's height + 55.
    static double cellHeightWithModel(const Ref<OVEsportUserGameAccount>& account);
    // Shared by the fill and the height calculation, so the text measured is the text shown; empty
    // for a null account.
    static std::string originText(const Ref<OVEsportUserGameAccount>& account);

    void setInfoWithModel(const Ref<OVEsportUserModel>& user);
    void setGameUserInfoWith(const Ref<OVEsportUserGameAccount>& account);
    void invite();
    void setInviteBlcok(InviteBlock block) { inviteBlcok_ = std::move(block); }

    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& sectionLabel() const { return sectionLabel_; }
    const Ref<UILabel>& scoreLabel() const { return scoreLabel_; }
    const Ref<UILabel>& fromLabel() const { return fromLabel_; }
    const Ref<UIButton>& inviteBtn() const { return inviteBtn_; }
    const Ref<OVEsportUserModel>& user() const { return user_; }
    const Ref<OVEsportUserGameAccount>& gameUser() const { return gameUser_; }

    void setupLayout() override;

private:
    // Sets the distance from the avatar's bottom to the origin line, replacing the earlier one.
    void placeFromLabel(CGFloat gap);

    Ref<UIImageView> iconView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> sectionLabel_;
    Ref<UILabel> scoreLabel_;
    Ref<UILabel> fromLabel_;
    Ref<UIButton> inviteBtn_;
    Ref<OVEsportUserModel> user_;
    Ref<OVEsportUserGameAccount> gameUser_;
    InviteBlock inviteBlcok_;
};
