/*
 * Shows one map in a scrolling page: picture and introduction, four horizontal strips, the
 * conditions and the skill texts of one boss. viewDidLoad fetches the normal map and its hero
 * counterpart, builds the layout and then fills it. The segment control swaps the whole page data
 * between the two maps, while a tap on a boss swaps only the drops, suggested heroes and skills.
 * The strips share this object as data source and delegate and read from four arrays, so the
 * arrays must be changed before a strip is reloaded. Text changes request a new layout pass, in
 * which the scroll height is measured again.
 */
#include "gamedata/browser/pve/OVGameRaidDetailViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/pve/OVDBPveService.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/pve/OVGameRaidSegment.h"
#include "gamedata/browser/pve/OVPveConditionsText.h"
#include "gamedata/browser/pve/OVPvePictures.h"
#include "gamedata/browser/pve/OVRaidCollectionOverlayCell.h"
#include "gamedata/browser/pve/OVRaidCollectionViewCell.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/CompressedFittingSize.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

namespace {

// Each strip registers its cell class under its own identifier in makeStrip, and the cell callback
// must dequeue with the same one. The boss strip needs this most, as its cell class differs from
// the others.
constexpr const char* kPassIdentifier = "cellindetifier_pass";
constexpr const char* kBossIdentifier = "cellindetifier_boss";
constexpr const char* kDropIdentifier = "cellindetifier_drop";
constexpr const char* kSuggestIdentifier = "cellindetifier_suggest";

CGFloat textSize() { return OVGameDeviceSizes::pick(13, 14, 15); }
CGFloat skillTextSize() { return OVGameDeviceSizes::pick(12, 13, 14); }

Ref<UILabel> plainLabel(CGFloat size, const char* colour) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(colour));
    return label;
}

// An absent list becomes an empty one, so callers can count and index without testing the
// optional. The vector is a copy, but its elements are still shared with the model.
template <class T>
std::vector<Ref<T>> copyOf(const std::optional<std::vector<Ref<T>>>& list) {
    return list.value_or(std::vector<Ref<T>>{});
}

// Cells are reused, so a load started for an earlier item could finish late and put its picture
// into the wrong tile. The old load is therefore cancelled and the old image cleared first. An
// empty address leaves the tile blank.
void showURLPicture(const Ref<UIImageView>& imageView, const std::string& url) {
    UIImageView_WebCache::cancelCurrentImageLoad(imageView);
    imageView->setImage(nullptr);
    if (!url.empty()) UIImageView_WebCache::setImageWithURL(imageView, url);
}

}  // namespace

void OVGameRaidDetailViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    setTitle(NSBundle_Orvyn::ovLocalizedString("Rpg_detailTitle"));

    scrollView_ = New<UIScrollView>();
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    root->addSubview(scrollView_);
    makeConstraints(scrollView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });

    // The hero version is a separate database entry, found by the normal map's name with a suffix:
    // a map named "A" is looked up as "A(英雄)". Either result may be null, and the later code tests
    // for that.
    if (mapModel_) pveMapModel_ = OVDBPveService::getMapDetailByCode(mapModel_->code);
    if (pveMapModel_ && pveMapModel_->name) {
        heroPveMapModel_ = OVDBPveService::getMapDetailByName(*pveMapModel_->name + "(英雄)");
    }
    // Placed by frame in viewDidLayoutSubviews: constraints to a scroll view follow its offset here.
    contentView_ = New<UIView>();
    scrollView_->addSubview(contentView_);
    // The order is fixed: setupData writes to labels that only setupLayout creates, and
    // setupLayout needs contentView_ to exist.
    setupLayout();
    setupData();
    // Comes last because a segment selection is answered by reBuildMapData, which needs the loaded
    // maps, the labels and the strips.
    segmentControl()->setSelectedSegmentIndex(0);
}

// Sizes the content by hand: the width comes from the scroll view and the height is what the inner
// constraints need at that width. Content size and frame are the same, so the page scrolls
// vertically only. The guard covers a layout pass that arrives before viewDidLoad has made both
// views.
void OVGameRaidDetailViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    if (!scrollView_ || !contentView_) return;
    const CGFloat width = scrollView_->bounds().width();
    const CGSize size{width, compressedFittingHeight(*contentView_, width)};
    contentView_->setFrame(CGRect{CGPoint{0, 0}, size});
    // Places the labels and strips for the new frame at once instead of waiting for a later pass.
    contentView_->layoutIfNeeded();
    scrollView_->setContentSize(size);
}

void OVGameRaidDetailViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void OVGameRaidDetailViewController::viewWillAppearOnce(bool animated) {
    OVBaseViewController::viewWillAppearOnce(animated);
    // Uses the name in mapModel_, not the one in the fetched detail, so the event still carries a
    // name when the lookup found nothing. Without a model or a name it sends an empty string.
    OVBaseViewController::eventRaidDetail(mapModel_ ? mapModel_->name.value_or("") : std::string());
}

const Ref<OVGameRaidSegment>& OVGameRaidDetailViewController::segmentControl() {
    if (!segmentControl_) {
        segmentControl_ = New<OVGameRaidSegment>();
        // The controller owns the segment control, so a strong reference back would keep both
        // alive for good.
        segmentControl_->setDelegate(Weak<OVGameRaidSegmentDelegate>(selfRef<OVGameRaidDetailViewController>()));
    }
    return segmentControl_;
}

const Ref<UILabel>& OVGameRaidDetailViewController::ranidLabel() {
    if (!ranidLabel_) {
        ranidLabel_ = plainLabel(textSize(), "0x000000");
        ranidLabel_->setNumberOfLines(0);
    }
    return ranidLabel_;
}

const Ref<UILabel>& OVGameRaidDetailViewController::raidConditionView() {
    if (!raidConditionView_) {
        raidConditionView_ = plainLabel(textSize(), "0x333333");
        raidConditionView_->setNumberOfLines(0);
    }
    return raidConditionView_;
}

// Makes a strip with this controller as its weakly held data source and delegate. The overlay flag
// only chooses the registered cell class. The collection callbacks later tell the strips apart by
// comparing addresses with the four members, so a strip must be stored in its member to receive
// any items.
Ref<UICollectionView> OVGameRaidDetailViewController::makeStrip(const char* reuseIdentifier, bool overlay) {
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout->setSectionInset(UIEdgeInsets{0, 10, 0, 10});
    auto strip = New<UICollectionView>(CGRect(), layout);
    strip->setBackgroundColor(UIColor::clearColor());
    strip->setShowsHorizontalScrollIndicator(false);
    if (overlay) {
        strip->registerClass<OVRaidCollectionOverlayCell>(reuseIdentifier);
    } else {
        strip->registerClass<OVRaidCollectionViewCell>(reuseIdentifier);
    }
    auto self = selfRef<OVGameRaidDetailViewController>();
    strip->setDataSource(Weak<UICollectionViewDataSource>(self));
    strip->setDelegate(Weak<UICollectionViewDelegate>(self));
    return strip;
}

const Ref<UICollectionView>& OVGameRaidDetailViewController::passCollectView() {
    if (!passCollectView_) passCollectView_ = makeStrip(kPassIdentifier, false);
    return passCollectView_;
}

const Ref<UICollectionView>& OVGameRaidDetailViewController::bossCollectView() {
    if (!bossCollectView_) bossCollectView_ = makeStrip(kBossIdentifier, true);
    return bossCollectView_;
}

const Ref<UICollectionView>& OVGameRaidDetailViewController::dropCollectView() {
    if (!dropCollectView_) dropCollectView_ = makeStrip(kDropIdentifier, false);
    return dropCollectView_;
}

const Ref<UICollectionView>& OVGameRaidDetailViewController::suggestCollectView() {
    if (!suggestCollectView_) suggestCollectView_ = makeStrip(kSuggestIdentifier, false);
    return suggestCollectView_;
}

// Wraps the caller's label in a grey bar and leaves the bar's position and height to the caller.
// The right edge is only a limit, so a short title keeps its own width and a long one stops 15
// points before the end.
Ref<UIView> OVGameRaidDetailViewController::makeBar(const Ref<UILabel>& title) {
    auto bar = New<UIView>();
    bar->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    bar->addSubview(title);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(bar->layoutLeft()).offset(15);
        make.right().lessThanOrEqualTo(bar->layoutRight()).offset(-15);
        make.top().bottom().equalTo(bar);
    });
    return bar;
}

// Builds one unbroken vertical chain, each section hung from the bottom of the one above, and
// closes it at the content's bottom edge after the last skill row. The fitting height in
// viewDidLayoutSubviews depends on that chain, so a section added or removed must be linked on
// both sides.
void OVGameRaidDetailViewController::setupLayout() {
    auto content = contentView_;
    const CGFloat t = textSize();

    raidImgView_ = New<UIImageView>();
    content->addSubview(raidImgView_);
    makeConstraints(raidImgView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(content).offset(15);
        make.size().equalTo(CGSize{120, 80});
    });
    raindTitleLabel_ = plainLabel(t, "0xffffff");
    raindTitleLabel_->setTextAlignment(NSTextAlignment::Center);
    raindTitleLabel_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x000000", 0.5f));
    // As a child of the picture, the title covers its lowest 20 points and moves with it.
    raidImgView_->addSubview(raindTitleLabel_);
    makeConstraints(raindTitleLabel_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(raidImgView_);
        make.height().equalTo(20);
    });
    auto intro = ranidLabel();
    content->addSubview(intro);
    makeConstraints(intro, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(15);
        make.left().equalTo(raidImgView_->layoutRight()).offset(14);
        make.right().equalTo(content->layoutRight()).offset(-14);
    });

    auto segment = segmentControl();
    const bool daily = mapModel_ && mapModel_->code == kDailyMapCode;
    content->addSubview(segment);
    // The two lower limits keep the control under the taller of picture and introduction, and the
    // low priority equality pulls it up as far as they allow. The picture ends at 15 + 80 = 95, so
    // with a short text the control starts at 120. An introduction 140 high ends at 155 and pushes
    // it to 180.
    makeConstraints(segment, [&](ConstraintMaker& make) {
        make.top().greaterThanOrEqualTo(raidImgView_->layoutBottom()).offset(25);
        make.top().greaterThanOrEqualTo(intro->layoutBottom()).offset(25);
        make.top().equalTo(raidImgView_->layoutBottom()).offset(25).priorityLow();
        make.left().right().equalTo(content);
        // On the daily map the control is hidden and has no height, but both 25 point gaps remain:
        // the next bar sits 50 points below the picture or the text, whichever is lower.
        make.height().equalTo(daily ? 0 : 36);
    });
    segment->setCornerRadius(18);
    segment->setHidden(daily);

    passLabel_ = plainLabel(t, "0x000000");
    auto passBar = makeBar(passLabel_);
    content->addSubview(passBar);
    makeConstraints(passBar, [&](ConstraintMaker& make) {
        make.left().right().equalTo(content);
        make.top().equalTo(segment->layoutBottom()).offset(25);
        make.height().equalTo(30);
    });
    // The height of 80 equals the item height given by the size callback, so a strip holds exactly
    // one row. Changing one means changing the other.
    auto placeStrip = [&](const Ref<UICollectionView>& strip, const Ref<UIView>& above) {
        content->addSubview(strip);
        makeConstraints(strip, [&](ConstraintMaker& make) {
            make.top().equalTo(above->layoutBottom()).offset(14);
            make.left().equalTo(content).offset(15);
            make.right().equalTo(content).offset(-15);
            make.height().equalTo(80);
        });
    };
    placeStrip(passCollectView(), passBar);

    conditionLabel_ = plainLabel(t, "0x000000");
    auto conditionBar = makeBar(conditionLabel_);
    content->addSubview(conditionBar);
    makeConstraints(conditionBar, [&](ConstraintMaker& make) {
        make.left().right().equalTo(content);
        // Reads the member directly, which is valid only because the placeStrip call above has
        // already made the strip through its accessor. The later uses of bossCollectView_,
        // dropCollectView_ and suggestCollectView_ rely on the same order.
        make.top().equalTo(passCollectView_->layoutBottom()).offset(14);
        make.height().equalTo(30);
    });
    auto conditions = raidConditionView();
    content->addSubview(conditions);
    // At least the 50 points of one short text, and as high as its lines need.
    makeConstraints(conditions, [&](ConstraintMaker& make) {
        make.top().equalTo(conditionBar->layoutBottom()).offset(5);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.height().greaterThanOrEqualTo(50);
    });

    bossLabel_ = plainLabel(t, "0x000000");
    auto bossBar = makeBar(bossLabel_);
    content->addSubview(bossBar);
    makeConstraints(bossBar, [&](ConstraintMaker& make) {
        make.left().right().equalTo(content);
        make.top().equalTo(conditions->layoutBottom()).offset(5);
        make.height().equalTo(30);
    });
    placeStrip(bossCollectView(), bossBar);

    // Takes the label by reference because it creates it: the member must be filled here before
    // the next placeStrip can hang from it. Only the skill title is also pinned on the right.
    auto placeTitle = [&](Ref<UILabel>& label, const Ref<UIView>& above, bool bothSides) {
        label = plainLabel(t, "0x000000");
        content->addSubview(label);
        makeConstraints(label, [&](ConstraintMaker& make) {
            make.left().equalTo(content).offset(15);
            if (bothSides) make.right().equalTo(content).offset(-15);
            make.top().equalTo(above->layoutBottom()).offset(14);
        });
    };
    placeTitle(dropLabel_, bossCollectView_, false);
    placeStrip(dropCollectView(), dropLabel_);
    placeTitle(suggestLabel_, dropCollectView_, false);
    placeStrip(suggestCollectView(), suggestLabel_);
    placeTitle(skillLabel_, suggestCollectView_, true);

    const CGFloat s = skillTextSize();
    Ref<UILabel> previousTip;
    Ref<UILabel> previousDesc;
    // The number of rows is fixed here. Rows without a skill stay in the layout with empty text,
    // and setSkillText fills them later.
    for (std::size_t i = 0; i < kSkillRows; ++i) {
        auto tip = plainLabel(s, "0x333333");
        // The tip column is only 70 points wide, so a long tip shrinks its font instead of
        // wrapping.
        tip->setNumberOfLines(1);
        tip->setAdjustsFontSizeToFitWidth(true);
        auto desc = plainLabel(s, "0x444444");
        desc->setNumberOfLines(0);
        content->addSubview(tip);
        content->addSubview(desc);
        // Each refers to the other: neither may still be placed by its frame.
        tip->setTranslatesAutoresizingMaskIntoConstraints(false);
        desc->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The description gets its left edge from the tip's right constraint: 15 + 70 + 5 = 90.
        // With its right edge 10 points from the end, content 320 wide leaves it 220 points to
        // wrap in.
        makeConstraints(tip, [&](ConstraintMaker& make) {
            make.left().equalTo(content).offset(15);
            make.width().equalTo(70);
            make.right().equalTo(desc->layoutLeft()).offset(-5);
            // A row starts below the taller part of the row before it. If the previous tip is 15
            // high and its description 45, this row starts 50 points below the top of that row,
            // not 20.
            if (previousTip) {
                make.top().greaterThanOrEqualTo(previousTip->layoutBottom()).offset(5);
                make.top().greaterThanOrEqualTo(previousDesc->layoutBottom()).offset(5);
                make.top().equalTo(previousTip->layoutBottom()).offset(5).priorityLow();
            } else {
                make.top().equalTo(skillLabel_->layoutBottom()).offset(14);
            }
        });
        makeConstraints(desc, [&](ConstraintMaker& make) {
            make.right().equalTo(content->layoutRight()).offset(-10);
            make.top().equalTo(tip->layoutTop());
        });
        // Both vectors grow together, since setSkillText uses one index for the two.
        leftSkillLabels_.push_back(tip);
        rightSkillLabels_.push_back(desc);
        previousTip = tip;
        previousDesc = desc;
    }
    // The content stays placed by frame: the last row holds its bottom from inside.
    makeConstraints(previousTip, [&](ConstraintMaker& make) {
        make.bottom().lessThanOrEqualTo(content->layoutBottom()).offset(-10);
    });
    makeConstraints(previousDesc, [&](ConstraintMaker& make) {
        make.bottom().lessThanOrEqualTo(content->layoutBottom()).offset(-10);
    });
}

// The section titles do not depend on the map and are set even when the lookup failed. The arrays
// then stay empty, and so do the strips.
void OVGameRaidDetailViewController::setupData() {
    if (pveMapModel_) {
        raidImgView_->setImage(OVPvePictures::imageNamed(pveMapModel_->icon));
        raindTitleLabel_->setText(pveMapModel_->name.value_or(""));
        ranidLabel()->setText(pveMapModel_->brief_introduction.value_or(""));
    }
    passLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Rpg_detailsection_pass"));
    conditionLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Rpg_detailsection_condition"));
    bossLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Rpg_detailsection_boss"));
    dropLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Rpg_detailsection_drop"));
    suggestLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Rpg_detailsection_suggest"));
    skillLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Rpg_detailsection_skill"));
    if (!pveMapModel_) return;
    passArrayData_ = copyOf(pveMapModel_->dropItemArray);
    bossArrayData_ = copyOf(pveMapModel_->bossArray);
    if (!bossArrayData_.empty()) showFirstBossOf(pveMapModel_);
    showConditions(pveMapModel_);
}

// Fills the suggestions, drops and skill texts from the first boss, or empties all three when the
// map is null, has no bosses or starts with a null entry. It does not reload the strips, which is
// left to the caller.
void OVGameRaidDetailViewController::showFirstBossOf(const Ref<OVPveMapModel>& map) {
    const auto bosses = map ? copyOf(map->bossArray) : std::vector<Ref<OVPveBossModel>>{};
    if (bosses.empty() || !bosses.front()) {
        suggestArrayData_.clear();
        dropArrayData_.clear();
        setSkillText(nullptr);
        return;
    }
    const auto& boss = bosses.front();
    suggestArrayData_ = copyOf(boss->recommendedHeros);
    setSkillText(boss);
    dropArrayData_ = copyOf(boss->dropItemArray);
}

void OVGameRaidDetailViewController::showConditions(const Ref<OVPveMapModel>& map) {
    if (!map) return;
    if (auto text = OVPveConditionsText::textForConditions(map->need_conditions)) raidConditionView()->setText(*text);
    // New text can change the label's height, and only another layout pass measures the content
    // and scroll size again.
    view()->setNeedsLayout();
}

// Switches the page to another map. All four arrays are replaced before the first reload, because
// a reloading strip asks the callbacks, which read them. A null map empties the strips and the
// introduction. The picture and its title stay as setupData set them.
void OVGameRaidDetailViewController::reBuildMapData(const Ref<OVPveMapModel>& map) {
    passArrayData_ = map ? copyOf(map->dropItemArray) : std::vector<Ref<OVPveDropItemModel>>{};
    bossArrayData_ = map ? copyOf(map->bossArray) : std::vector<Ref<OVPveBossModel>>{};
    showFirstBossOf(map);
    ranidLabel()->setText(map ? map->brief_introduction.value_or("") : std::string());
    showConditions(map);
    dropCollectView()->reloadData();
    bossCollectView()->reloadData();
    suggestCollectView()->reloadData();
    passCollectView()->reloadData();
}

// Only drops, suggestions and skills belong to a boss, so the pass and boss strips are left as
// they are. A null boss changes nothing.
void OVGameRaidDetailViewController::reBuildBossData(const Ref<OVPveBossModel>& boss) {
    if (!boss) return;
    suggestArrayData_ = copyOf(boss->recommendedHeros);
    setSkillText(boss);
    dropArrayData_ = copyOf(boss->dropItemArray);
    dropCollectView()->reloadData();
    suggestCollectView()->reloadData();
}

void OVGameRaidDetailViewController::setSkillText(const Ref<OVPveBossModel>& boss) {
    // Every row is blanked first, otherwise a boss with two skills shown after one with three
    // would keep the old third text.
    for (std::size_t i = 0; i < leftSkillLabels_.size(); ++i) {
        leftSkillLabels_[i]->setText("");
        rightSkillLabels_[i]->setText("");
    }
    if (boss) {
        const auto skills = copyOf(boss->skillDescriptions);
        // Stops at the shorter of the two lists, so skills beyond the available rows are not
        // shown. A null entry leaves its own row blank and the later ones keep their places.
        for (std::size_t i = 0; i < skills.size() && i < leftSkillLabels_.size(); ++i) {
            if (!skills[i]) continue;
            leftSkillLabels_[i]->setText(skills[i]->skillTip.value_or(""));
            rightSkillLabels_[i]->setText(skills[i]->skillDesc.value_or(""));
        }
    }
    // Asking for view() would load it if it were not there yet, so the layout request is made only
    // for a loaded view.
    if (isViewLoaded()) view()->setNeedsLayout();
}

void OVGameRaidDetailViewController::segmentDidSelectIndex(OVGameRaidSegment&, std::int64_t index) {
    // Index 1 is the hero map and every other index the normal one. The boss tap handler makes the
    // same choice and must stay in step.
    reBuildMapData(index == 1 ? heroPveMapModel_ : pveMapModel_);
}

NSInteger OVGameRaidDetailViewController::collectionViewNumberOfItemsInSection(UICollectionView& collectionView,
                                                                              NSInteger) {
    // Compares with the members, not the accessors, since an accessor would create a missing strip
    // just to compare it. A collection view that matches none has no items.
    if (&collectionView == passCollectView_.get()) return static_cast<NSInteger>(passArrayData_.size());
    if (&collectionView == bossCollectView_.get()) return static_cast<NSInteger>(bossArrayData_.size());
    if (&collectionView == dropCollectView_.get()) return static_cast<NSInteger>(dropArrayData_.size());
    if (&collectionView == suggestCollectView_.get()) return static_cast<NSInteger>(suggestArrayData_.size());
    return 0;
}

Ref<UICollectionViewCell> OVGameRaidDetailViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto black = UIColor_HexString::colorWithHexString("0x000000");
    auto grey = UIColor_HexString::colorWithHexString("0xedeef0");
    auto dequeue = [&](const char* identifier) {
        // This cast is unchecked, so every class registered in makeStrip, the overlay cell
        // included, must derive from OVRaidCollectionViewCell.
        auto cell = std::static_pointer_cast<OVRaidCollectionViewCell>(
            collectionView.dequeueReusableCellWithReuseIdentifier(identifier, indexPath));
        cell->imgView()->setBackgroundColor(grey);
        return cell;
    };
    if (&collectionView == bossCollectView_.get()) {
        auto cell = dequeue(kBossIdentifier);
        // A row past the end or a null entry gives a blank tile. The conditional produces a
        // temporary Ref, which the reference keeps alive to the end of the block.
        const auto& boss = row < bossArrayData_.size() ? bossArrayData_[row] : nullptr;
        // Boss pictures are found by code and set directly, so a reused cell has its old image
        // replaced here without showURLPicture.
        cell->imgView()->setImage(boss ? OVPvePictures::bossImage(boss->code) : nullptr);
        cell->label()->setText(boss ? boss->name.value_or("") : std::string());
        cell->label()->setTextColor(UIColor::whiteColor());
        cell->label()->setBackgroundColor(UIColor_HexString::colorWithHexString("0x172331", 0.5f));
        return cell;
    }
    if (&collectionView == suggestCollectView_.get()) {
        auto cell = dequeue(kSuggestIdentifier);
        const auto& hero = row < suggestArrayData_.size() ? suggestArrayData_[row] : nullptr;
        showURLPicture(cell->imgView(), hero ? hero->getIconUrlString() : std::string());
        cell->label()->setText(hero ? hero->name.value_or("") : std::string());
        cell->label()->setTextColor(black);
        return cell;
    }
    // Pass and drop strips hold the same kind of item and differ only in array and identifier. A
    // strip that is none of the other three is treated as the drop strip.
    const bool pass = &collectionView == passCollectView_.get();
    const auto& items = pass ? passArrayData_ : dropArrayData_;
    auto cell = dequeue(pass ? kPassIdentifier : kDropIdentifier);
    const auto& item = row < items.size() ? items[row] : nullptr;
    showURLPicture(cell->imgView(), item ? item->getIconUrlString() : std::string());
    cell->label()->setText(item ? item->name.value_or("") : std::string());
    cell->label()->setTextColor(black);
    return cell;
}

void OVGameRaidDetailViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                           const NSIndexPath& indexPath) {
    // Deselects in every strip, so no tile stays marked, though only a boss tile has a further
    // effect.
    collectionView.deselectItemAtIndexPath(indexPath, true);
    if (&collectionView != bossCollectView_.get()) return;
    // The boss is read from the map of the selected segment, the same one that filled the boss
    // strip. The row is then checked against that list before use.
    const auto& map = segmentControl()->selectedSegmentIndex() == 1 ? heroPveMapModel_ : pveMapModel_;
    if (!map) return;
    const auto bosses = copyOf(map->bossArray);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row < bosses.size()) reBuildBossData(bosses[row]);
}

std::optional<CGSize> OVGameRaidDetailViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView& collectionView, UICollectionViewLayout&, const NSIndexPath&) {
    // Boss tiles are square at 80 points, while heroes and items are 60 wide. All are as high as
    // the strip.
    if (&collectionView == bossCollectView_.get()) return CGSize{80, 80};
    return CGSize{60, 80};
}
