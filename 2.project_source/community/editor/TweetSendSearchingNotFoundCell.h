#pragma once
// The last row of a place search that found none of the user's own places
// by that name: "not found" over the offer to create the place.
#include <string>

#include "uikit/UITableViewCell.h"

class UILabel;

class TweetSendSearchingNotFoundCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NotFoundCellIdentifier";

    TweetSendSearchingNotFoundCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
        : UITableViewCell(style, reuseIdentifier) {}

    static CGFloat cellHeight() { return 50; }

    const Ref<UILabel>& descriptionLabel() const { return descriptionLabel_; }
    const Ref<UILabel>& locationLabel() const { return locationLabel_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> descriptionLabel_;
    Ref<UILabel> locationLabel_;
};
