#pragma once
// A row of a table: a content view with optional text label, detail label and
// image view laid out by the cell style, an accessory at the right edge, a
// selection state and a reuse identifier.
//
// Standard layout (points): 15 from the left edge, the image view (at its
// image's size, centred vertically), 15 more, then the labels; an accessory
// view sits 15 from the right edge and the content view ends where it
// begins; an accessory type without a view reserves 33 points.
#include <string>

#include "uikit/UIView.h"

class UILabel;
class UIImageView;

enum class UITableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class UITableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class UITableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class UITableViewCellEditingStyle { None, Delete, Insert };

class UITableViewCell : public UIView {
public:
    static constexpr CGFloat kMargin = 15;
    static constexpr CGFloat kAccessoryTypeWidth = 33;

    explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                             std::string reuseIdentifier = "");
    ~UITableViewCell() override;

    UITableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Set by the table when it makes a cell of a registered class.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    const Ref<UIView>& contentView() const { return contentView_; }
    // Made on first use and added to the content view.
    const Ref<UILabel>& textLabel();
    // Null for the Default style.
    const Ref<UILabel>& detailTextLabel();
    const Ref<UIImageView>& imageView();

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    const Ref<UIView>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(const Ref<UIView>& view);
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets) { separatorInset_ = insets; }
    const Ref<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const Ref<UIView>& view);
    const Ref<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const Ref<UIView>& view);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    // Shows the selected background (unless the selection style is None).
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);

    // Called when the table hands the cell out again from its reuse pool.
    // The default clears selection and highlight.
    virtual void prepareForReuse();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void updateSelectedBackground();

    UITableViewCellStyle style_;
    std::string reuseIdentifier_;
    Ref<UIView> contentView_;
    Ref<UILabel> textLabel_;
    Ref<UILabel> detailTextLabel_;
    Ref<UIImageView> imageView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    Ref<UIView> accessoryView_;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Default;
    UIEdgeInsets separatorInset_{0, kMargin, 0, 0};
    Ref<UIView> backgroundView_;
    Ref<UIView> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
};
