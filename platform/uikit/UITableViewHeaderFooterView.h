#pragma once
// A reusable section header or footer: a content view, a text label (made on
// first use, 15 points from the left, full height) and a reuse identifier.
#include <string>

#include "uikit/UIView.h"

class UILabel;

class UITableViewHeaderFooterView : public UIView {
public:
    explicit UITableViewHeaderFooterView(std::string reuseIdentifier = "");
    ~UITableViewHeaderFooterView() override;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UILabel>& textLabel();
    const Ref<UILabel>& detailTextLabel();
    const Ref<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const Ref<UIView>& view);

    // Called when the table hands the view out again from its reuse pool.
    virtual void prepareForReuse() {}
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::string reuseIdentifier_;
    Ref<UIView> contentView_;
    Ref<UILabel> textLabel_;
    Ref<UILabel> detailTextLabel_;
    Ref<UIView> backgroundView_;
};
