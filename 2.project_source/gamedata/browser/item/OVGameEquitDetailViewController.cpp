/*
 * Builds the page of one item and opens further pages of the same kind from it. Two records feed
 * it: the item handed in supplies the header and the skill text, and the record looked up by its
 * code supplies the formula and the similar items. viewDidLoad does the lookup, then lays out,
 * fills and styles the views in that order, and block visibility is decided once during layout.
 * Each later layout pass measures the content and sizes the scroll area to it. The item and the
 * fallback list of similar items must therefore be set before the view loads.
 */
#include "gamedata/browser/item/OVGameEquitDetailViewController.h"

#include <string>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/item/OVDBItemService.h"
#include "8_db/item/OVItemModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "foundation/StringUtil.h"
#include "gamedata/browser/item/OVGameEquitComposeView.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/CompressedFittingSize.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "web/HtmlAttributedText.h"

// Turns "a<br>b<br />c" into three lines. Neither pattern contains the other, so the two passes
// cannot disturb each other.
std::string OVGameEquitDetailViewController::skillTextWithLineBreaks(const std::string& text) {
    return str::replace(str::replace(text, "<br>", "\n"), "<br />", "\n");
}

void OVGameEquitDetailViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle(NSBundle_Orvyn::ovLocalizedString("Item_detailTitle"));
    // The page can be opened without an item, for example by the router below. An empty one stands
    // in, because the layout and data steps dereference itemModel_ unchecked.
    if (!itemModel_) itemModel_ = New<OVItemModel>();
    detailItemModel_ = OVDBItemService::getItemDetailWithCode(itemModel_->code);
    // The record's own related items win; the list from the opening page is used when the record
    // has none. This must come before setupLayout, which reads the list to decide whether the
    // strip is shown. If no list was passed either, the strip stays hidden.
    if (detailItemModel_ && (!detailItemModel_->relateItems || detailItemModel_->relateItems->empty())) {
        detailItemModel_->relateItems = similarItems_;
    }
    scrollView_ = New<UIScrollView>();
    scrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    root->addSubview(scrollView_);
    makeConstraints(scrollView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    // Placed by frame (viewDidLayoutSubviews): constraints to a scroll view
    // follow its content offset.
    contentView_ = New<UIView>();
    scrollView_->addSubview(contentView_);
    // The order matters: setupLayout creates the labels that the next two calls write to, and it
    // also fills sectionLabels_, which setAttr loops over.
    setupLayout();
    setupData();
    setAttr();
}

void OVGameEquitDetailViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    // A layout pass may arrive before viewDidLoad has made these views.
    if (!scrollView_ || !contentView_) return;
    const double width = scrollView_->bounds().width();
    // The width is fixed to the visible width, so only the height is measured and the page scrolls
    // vertically. The measurement works because the blocks form an unbroken chain of constraints
    // from the top of the content to its bottom. Running on each pass lets the height follow a
    // change of width.
    const CGSize size{width, compressedFittingHeight(*contentView_, width)};
    contentView_->setFrame(CGRect{CGPoint{0, 0}, size});
    // The new frame is laid out at once, so the subviews already match the size that is then given
    // to the scroll view.
    contentView_->layoutIfNeeded();
    scrollView_->setContentSize(size);
}

void OVGameEquitDetailViewController::viewWillAppearOnce(bool animated) {
    OVBaseViewController::viewWillAppearOnce(animated);
    // Without a record, the event is still reported, with an empty name.
    OVBaseViewController::eventEquipDetail(detailItemModel_ ? detailItemModel_->name.value_or("") : std::string());
}

// The one source for the strip's visibility, its count, its cells and its taps, so these cannot
// disagree. It returns a reference, hence the static empty list: a local one would be gone by the
// time the caller read it.
const std::vector<Ref<OVItemModel>>& OVGameEquitDetailViewController::similarRows() const {
    static const std::vector<Ref<OVItemModel>> kNoSimilarItems;
    if (!detailItemModel_ || !detailItemModel_->relateItems) return kNoSimilarItems;
    return *detailItemModel_->relateItems;
}

// Makes a grey title bar with its label 15 in from the left. The label is also stored in
// sectionLabels_ so that setAttr can set its font later. The caller has to add the bar to a parent
// and give it a height.
Ref<UIView> OVGameEquitDetailViewController::buildSectionViewWithText(const std::string& text) {
    auto bar = New<UIView>();
    bar->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    auto label = New<UILabel>();
    label->setText(text);
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    bar->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(bar->layoutLeft()).offset(15);
        make.top().bottom().right().equalTo(bar);
    });
    sectionLabels_.push_back(label);
    return bar;
}

// Stacks the blocks from top to bottom. The header and skill blocks come first because the
// formula's title bar hangs on the bottom of skillView_.
void OVGameEquitDetailViewController::setupLayout() {
    const auto& content = contentView_;
    setupEquitLayout();
    setupSkillLayout();
    composeView_ = buildSectionViewWithText(NSBundle_Orvyn::ovLocalizedString("Item_sectionTitle_coposer"));
    composeImgView_ = New<OVGameEquitComposeView>();
    // The page owns the compose view, so the way back is weak; a strong reference would keep both
    // alive.
    composeImgView_->setDelegate(Weak<OVGameEquitComposeViewDelegate>(selfRef<OVGameEquitDetailViewController>()));
    similarView_ = buildSectionViewWithText(NSBundle_Orvyn::ovLocalizedString("Item_sectionTitle_similar"));
    auto similarLayout = New<UICollectionViewFlowLayout>();
    similarLayout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    // The item height equals the 75 given to the strip below, which leaves room for a single row
    // that scrolls sideways.
    similarLayout->setItemSize(CGSize{55, 75});
    similarLayout->setSectionInset(UIEdgeInsets{0, 10, 0, 10});
    similarCollectView_ = New<UICollectionView>(CGRect(), similarLayout);
    similarCollectView_->setBackgroundColor(UIColor::clearColor());
    auto self = selfRef<OVGameEquitDetailViewController>();
    similarCollectView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    similarCollectView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    similarCollectView_->registerClass<OVGameHeroCell>(kSimilarCellIdentifier);
    // The blocks must be in the view tree before they are constrained, since constraints between
    // views need a common ancestor.
    for (const Ref<UIView>& block : std::initializer_list<Ref<UIView>>{composeView_, composeImgView_, similarView_,
                                                                        similarCollectView_}) {
        content->addSubview(block);
    }

    // A record with an empty formula counts as having none, the same as no record at all.
    const bool hasTree = detailItemModel_ && detailItemModel_->syntheticFormulas &&
                         !detailItemModel_->syntheticFormulas->empty();
    const bool hasSimilar = !similarRows().empty();
    // Hiding a view does not take it out of the layout. The hidden blocks therefore also get zero
    // heights and offsets below, which closes the gap and keeps the chain whole.
    composeView_->setHidden(!hasTree);
    composeImgView_->setHidden(!hasTree);
    similarView_->setHidden(!hasSimilar);
    similarCollectView_->setHidden(!hasSimilar);
    // With a formula this block and the next take 10 + 35 + 115 = 160 points, without one they
    // take 0.
    makeConstraints(composeView_, [&](ConstraintMaker& make) {
        make.top().equalTo(skillView_->layoutBottom()).offset(hasTree ? 10 : 0);
        make.left().right().equalTo(content);
        make.height().equalTo(hasTree ? 35 : 0);
    });
    makeConstraints(composeImgView_, [&](ConstraintMaker& make) {
        make.top().equalTo(composeView_->layoutBottom());
        make.left().right().equalTo(content);
        make.height().equalTo(hasTree ? 115 : 0);
    });
    // With similar items the title bar, the gap and the strip take 35 + 10 + 75 = 120 points,
    // otherwise 0.
    makeConstraints(similarView_, [&](ConstraintMaker& make) {
        make.top().equalTo(composeImgView_->layoutBottom());
        make.left().right().equalTo(content);
        make.height().equalTo(hasSimilar ? 35 : 0);
    });
    makeConstraints(similarCollectView_, [&](ConstraintMaker& make) {
        make.top().equalTo(similarView_->layoutBottom()).offset(hasSimilar ? 10 : 0);
        make.left().right().equalTo(content);
        make.height().equalTo(hasSimilar ? 75 : 0);
        // Ends the chain: this ties the content's bottom to its blocks and so gives
        // compressedFittingHeight a height to find. The 10 points of space remain even when both
        // lower blocks are collapsed.
        make.bottom().equalTo(content->layoutBottom()).offset(-10);
    });
}

// Lays out the icon on the left and the texts to its right. Either side can be the taller one, so
// neither is tied to the bottom exactly; a helper view at the end settles the height.
void OVGameEquitDetailViewController::setupEquitLayout() {
    const auto& content = contentView_;
    equitView_ = New<UIView>();
    content->addSubview(equitView_);
    makeConstraints(equitView_, [&](ConstraintMaker& make) { make.top().left().right().equalTo(content); });
    equitImgView_ = New<UIImageView>();
    equitImgView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    equitNameLabel_ = New<UILabel>();
    equitPriceLabel_ = New<UILabel>();
    equitPriceLabel_->setTextColor(UIColor::orangeColor());
    equitPriceLabel_->setTextAlignment(NSTextAlignment::Right);
    equitDescLabel_ = New<UILabel>();
    // Zero means no limit on lines, so the text wraps and its height flows into the measured page
    // height.
    equitDescLabel_->setNumberOfLines(0);
    equitIntroLabel_ = New<UILabel>();
    equitIntroLabel_->setNumberOfLines(0);
    for (const Ref<UIView>& part : std::initializer_list<Ref<UIView>>{equitImgView_, equitNameLabel_, equitPriceLabel_,
                                                                       equitDescLabel_, equitIntroLabel_}) {
        equitView_->addSubview(part);
    }
    const auto& block = equitView_;
    makeConstraints(equitImgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(block->layoutLeft()).offset(15);
        make.top().equalTo(block->layoutTop()).offset(15);
        make.width().height().equalTo(80);
        make.bottom().lessThanOrEqualTo(block->layoutBottom());
    });
    makeConstraints(equitNameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(block->layoutTop()).offset(15);
        make.left().equalTo(equitImgView_->layoutRight()).offset(10);
    });
    makeConstraints(equitPriceLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(equitNameLabel_->layoutCenterY());
        make.right().equalTo(block->layoutRight()).offset(-10);
        // Keeps at least 10 points between name and price when the name is long.
        make.left().greaterThanOrEqualTo(equitNameLabel_->layoutRight()).offset(10);
    });
    makeConstraints(equitDescLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(equitNameLabel_->layoutBottom()).offset(15);
        make.left().equalTo(equitImgView_->layoutRight()).offset(10);
        make.right().equalTo(block->layoutRight()).offset(-10);
    });
    makeConstraints(equitIntroLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(equitDescLabel_->layoutBottom()).offset(15);
        make.left().right().equalTo(equitDescLabel_);
        make.bottom().lessThanOrEqualTo(block->layoutBottom());
    });
    // The block ends at the lower of the icon and the introduction.
    auto end = New<UIView>();
    block->addSubview(end);
    // A view of zero height sits on the block's bottom edge and must be at or below both columns.
    // The icon ends at 15 + 80 = 95: an introduction ending at 70 gives a block of 95, one ending
    // at 140 gives 140. The fitting measurement looks for the smallest height, which pulls the
    // edge up to the lower of the two.
    makeConstraints(end, [&](ConstraintMaker& make) {
        make.left().width().equalTo(block);
        make.height().equalTo(0);
        make.bottom().equalTo(block->layoutBottom());
        make.top().greaterThanOrEqualTo(equitImgView_->layoutBottom());
        make.top().greaterThanOrEqualTo(equitIntroLabel_->layoutBottom());
    });
}

// Builds the extra skill block from the item that was handed in, not from the looked-up record.
// Both labels are created even when there is no skill, because setupData and setAttr use
// withSkillLabel1_ without a check.
void OVGameEquitDetailViewController::setupSkillLayout() {
    const auto& content = contentView_;
    skillView_ = New<UIView>();
    content->addSubview(skillView_);
    const std::string skill = itemModel_->addition_skill_desc.value_or("");
    // A description made up only of white space counts as none, so no title bar stands over an
    // empty text.
    const bool hasSkill = !str::trim(skill).empty();
    withSkillLabel_ = buildSectionViewWithText(NSBundle_Orvyn::ovLocalizedString("Item_sectionTitle_skill"));
    withSkillLabel1_ = New<UILabel>();
    withSkillLabel1_->setNumberOfLines(0);
    skillView_->addSubview(withSkillLabel_);
    skillView_->addSubview(withSkillLabel1_);
    skillView_->setHidden(!hasSkill);
    makeConstraints(skillView_, [&](ConstraintMaker& make) {
        make.top().equalTo(equitView_->layoutBottom()).offset(10);
        make.left().right().equalTo(content);
        // The collapsed block stays in the chain, since the formula's title bar is tied to its
        // bottom edge.
        if (!hasSkill) make.height().equalTo(0);
    });
    // The inner constraints need at least 15 + 35 + 10 + 10 = 70 points and would conflict with
    // the zero height set above.
    if (!hasSkill) return;
    makeConstraints(withSkillLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(skillView_->layoutTop()).offset(15);
        make.left().right().equalTo(skillView_);
        make.height().equalTo(35);
    });
    makeConstraints(withSkillLabel1_, [&](ConstraintMaker& make) {
        make.top().equalTo(withSkillLabel_->layoutBottom()).offset(10);
        make.left().equalTo(skillView_->layoutLeft()).offset(15);
        make.right().equalTo(skillView_->layoutRight()).offset(-15);
        make.bottom().equalTo(skillView_->layoutBottom()).offset(-10);
    });
}

// Fills the views that setupLayout made. Missing texts become empty strings, so an item without
// data gives a blank page instead of failing.
void OVGameEquitDetailViewController::setupData() {
    const auto& item = *itemModel_;
    auto black = UIColor_HexString::colorWithHexString("0x000000");
    for (const auto& label : {equitNameLabel_, equitDescLabel_, equitIntroLabel_, withSkillLabel1_}) {
        label->setTextColor(black);
    }
    UIImageView_WebCache::setImageWithURL(equitImgView_, item.getIconUrlString());
    equitNameLabel_->setText(item.name.value_or(""));
    equitPriceLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Item_price") + ":" + std::to_string(item.price));
    // The database keeps these texts as HTML fragments ("<br>" between attribute lines).
    HtmlTextStyle itemTextStyle;
    // The same three sizes are used for body text in setAttr; change both together, or the parsed
    // text and its label will disagree.
    itemTextStyle.fontSize = OVGameDeviceSizes::pick(13, 14, 15);
    itemTextStyle.textColor = black;
    equitDescLabel_->setAttributedText(HtmlAttributedText::fromHtml(item.attributes.value_or(""), "", itemTextStyle));
    equitIntroLabel_->setAttributedText(
        HtmlAttributedText::fromHtml(item.brief_introduction.value_or(""), "", itemTextStyle));
    // The skill text is set as plain text, not parsed as HTML, so its line break tags have to be
    // converted first.
    if (item.addition_skill_desc) withSkillLabel1_->setText(skillTextWithLineBreaks(*item.addition_skill_desc));
    if (detailItemModel_) {
        // The model has to be set before the build, which reads it. An empty formula is harmless
        // here, as setupLayout has already hidden the view.
        composeImgView_->setItemModel(detailItemModel_);
        composeImgView_->buildComposeView();
    }
}

// Sets the fonts by screen class. It must run after setupLayout, because title bars created later
// would not be in sectionLabels_ yet.
void OVGameEquitDetailViewController::setAttr() {
    equitNameLabel_->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(15, 16, 17)));
    equitPriceLabel_->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(11, 13, 14)));
    const double body = OVGameDeviceSizes::pick(13, 14, 15);
    for (const auto& label : {equitDescLabel_, equitIntroLabel_, withSkillLabel1_}) {
        label->setFont(UIFont::systemFontOfSize(body));
    }
    for (const auto& label : sectionLabels_) label->setFont(UIFont::systemFontOfSize(body));
}

NSInteger OVGameEquitDetailViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(similarRows().size());
}

Ref<UICollectionViewCell> OVGameEquitDetailViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    // The static cast relies on setupLayout having registered OVGameHeroCell under this same
    // identifier. Change the two together.
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kSimilarCellIdentifier, indexPath));
    const auto& rows = similarRows();
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (row < rows.size() && rows[row]) {
        cell->titleLabel()->setText(rows[row]->name.value_or(""));
        UIImageView_WebCache::setImageWithURL(cell->imageView(), rows[row]->getIconUrlString());
    }
    return cell;
}

void OVGameEquitDetailViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                            const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto& rows = similarRows();
    const auto row = static_cast<std::size_t>(indexPath.item());
    // A row past the end is ignored here, and a null entry is ignored by openItem.
    if (row < rows.size()) openItem(rows[row]);
}

void OVGameEquitDetailViewController::equitComposeViewDidTapEquipItem(OVGameEquitComposeView&,
                                                                     const Ref<OVItemModel>& part) {
    // The part can be null, since the compose view also makes a tappable tile for an empty slot;
    // openItem then does nothing.
    openItem(part);
}

// Pushes a new page instead of reloading this one, so going back returns to the item the user came
// from. No similar items are passed on, so the new page shows only those its own record has.
void OVGameEquitDetailViewController::openItem(const Ref<OVItemModel>& item) {
    if (!item) return;
    auto detail = New<OVGameEquitDetailViewController>();
    detail->setItemModel(item);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

// The router's "/item" screen.
OV_JUMP_SCREEN_BUILDER(OVGameEquitDetailViewController, [](const OVJumpScreenRequest& request) {
    auto detail = New<OVGameEquitDetailViewController>();
    // A request whose model is missing or of another type gives null here, and viewDidLoad then
    // replaces it with an empty item.
    detail->setItemModel(std::dynamic_pointer_cast<OVItemModel>(request.model));
    detail->setHidesBottomBarWhenPushed(true);
    return Ref<UIViewController>(detail);
});
