#pragma once
// One news-search item as a table row: title, and in subclasses pictures and
// a two-line summary, greyed once the item was opened. The class factory
// picks the row class from the item's content type and reuses rows by it.
// Rows are laid out by frames from the metrics of the device's screen class.
#include <string>

#include "base/OVBaseCell.h"

class OVInfoTypeLabel;
class OVInformationModel;
class UILabel;
class UITableView;

class OVInfoContentCell : public OVBaseCell {
public:
    // Sizes of the feed rows for one screen class (base, 4.7-inch, 5.5-inch).
    struct Metrics {
        double margin, labelHeight, minBadgeWidth, badgeInset, bottomGap;
        double titleFont, smallFont, summaryFont;
        double pictureWidth, pictureHeight, rowHeight;
    };
    static Metrics metrics();
    static Metrics metricsForResolution(unsigned resolutionClass);

    static constexpr const char* kPlaceholderImage = "default_info_img";

    using OVBaseCell::OVBaseCell;

    // ---- factory ----
    static int getTypeWithData(const Ref<OVInformationModel>& item);
    static std::string getIdentifierWithContentType(int type);
    static Ref<OVInfoContentCell> genInfoCellWithContentType(int type);
    // A reused row of the item's type, or a new styled one; not filled.
    static Ref<OVInfoContentCell> genInfoCellItemWithData(const Ref<OVInformationModel>& item, UITableView& tableView);
    // The same; a new row is drawn as an inset card when `inset`. A reused
    // row keeps the inset it was made with.
    static Ref<OVInfoContentCell> genInfoCellItemWithData(const Ref<OVInformationModel>& item, UITableView& tableView,
                                                          bool inset);
    static double getInfoContentHeightWithData(const Ref<OVInformationModel>& item);
    static double getRecommandInfoContentHeightWithData(const Ref<OVInformationModel>& item);

    // ---- filling ----
    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    virtual void setInformationModel(const Ref<OVInformationModel>& item);
    // The flag changes nothing: the time label (and the badge) hide either way.
    virtual void setInformationModel(const Ref<OVInformationModel>& item, bool forReCommand);

    bool isNeedInset() const { return isNeedInset_; }
    void setIsNeedInset(bool on);

    const Ref<UILabel>& labelTitle() const { return labelTitle_; }
    const Ref<UILabel>& labelTime() const { return labelTime_; }
    const Ref<UILabel>& labelComment() const { return labelComment_; }
    const Ref<OVInfoTypeLabel>& labelInfotype() const { return labelInfotype_; }

    void setupLayout() override;
    void layoutSubviews() override;
    void setHighlighted(bool highlighted, bool animated) override;

protected:
    // The content frame after the inset-card rule.
    CGRect contentRect() const;
    // Places the base labels in `content`; subclasses replace it.
    virtual void layoutContent(const CGRect& content);

private:
    Ref<UILabel> labelTitle_;
    Ref<UILabel> labelTime_;
    Ref<UILabel> labelComment_;
    Ref<OVInfoTypeLabel> labelInfotype_;
    Ref<OVInformationModel> informationModel_;
    bool isNeedInset_ = false;
};
