/*
 * Shows one past game as a row with hero icon, mode, result badge, three counters and start time.
 * setData writes the texts and result colours at once, while the icon arrives later:
 * lookUpHeroIcon reads the hero on a background queue and returns to the main queue to load the
 * picture. Since the row may show another game by then, a generation number ties each lookup to
 * the fill that began it.
 */
#include "gamedata/record/cells/OVGamePlayCell.h"

#include <optional>
#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/DispatchQueue.h"
#include "gamedata/OVGameConstant.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "gamedata/OVRecordDate.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

Ref<UILabel> playCellCounter() {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    return label;
}

}  // namespace

// A value that can't be turned into a date gives an empty string, so the row shows no time rather
// than a wrong one.
std::string OVGamePlayCell::startTimeText(std::int64_t gameTime) {
    const auto date = OVRecordDate::fromMinuteDigits(gameTime);
    return date ? date->format("yyyy-MM-dd HH:mm") : std::string();
}

void OVGamePlayCell::setupLayout() {
    // Class 6 uses sizes 16 and 14, class 7 uses 18 and 15, and any other class falls back to 14
    // and 12.
    const unsigned device = UIDevice_Category::currentResolution();
    const CGFloat mapFont = device == 6 ? 16 : (device == 7 ? 18 : 14);
    const CGFloat smallFont = device == 6 ? 14 : (device == 7 ? 15 : 12);
    auto content = contentView();
    // Fills the whole content view and carries the row's other views, so they are positioned
    // against it and not against the content view.
    backContentView_ = New<UIView>();
    content->addSubview(backContentView_);
    makeConstraints(backContentView_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
    const auto& back = backContentView_;

    imgView_ = New<UIImageView>();
    imgView_->setClipsToBounds(true);
    mapTypeLabel_ = New<UILabel>();
    mapTypeLabel_->setFont(UIFont::systemFontOfSize(mapFont));
    mapTypeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    gameTypeLabel_ = New<UILabel>();
    gameTypeLabel_->setFont(UIFont::systemFontOfSize(smallFont));
    gameTypeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    kindBackView_ = New<UIView>();
    kindBackView_->layer()->setCornerRadius(3);
    kindBackView_->layer()->setBorderWidth(0.5);
    statusLabel_ = New<UILabel>();
    statusLabel_->setFont(UIFont::systemFontOfSize(smallFont));
    killLabel_ = playCellCounter();
    deadLabel_ = playCellCounter();
    assistLabel_ = playCellCounter();
    dateLabel_ = playCellCounter();
    dateLabel_->setTextAlignment(NSTextAlignment::Right);
    killImgView_ = New<UIImageView>();
    deadImgView_ = New<UIImageView>();
    assistImgView_ = New<UIImageView>();
    for (const auto& view :
         {std::static_pointer_cast<UIView>(imgView_), std::static_pointer_cast<UIView>(mapTypeLabel_),
          std::static_pointer_cast<UIView>(gameTypeLabel_), std::static_pointer_cast<UIView>(kindBackView_),
          std::static_pointer_cast<UIView>(dateLabel_), std::static_pointer_cast<UIView>(killImgView_),
          std::static_pointer_cast<UIView>(killLabel_), std::static_pointer_cast<UIView>(deadImgView_),
          std::static_pointer_cast<UIView>(deadLabel_), std::static_pointer_cast<UIView>(assistImgView_),
          std::static_pointer_cast<UIView>(assistLabel_)}) {
        back->addSubview(view);
    }
    // Placed inside the bordered view, apart from the list above, so that the border frames the
    // result text.
    kindBackView_->addSubview(statusLabel_);
    makeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{45, 45});
        make.left().equalTo(back).offset(10);
        make.centerY().equalTo(back);
    });
    makeConstraints(mapTypeLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(imgView_->layoutRight()).offset(10);
        make.bottom().equalTo(imgView_->layoutCenterY()).offset(-3);
        make.width().greaterThanOrEqualTo(50);
    });
    makeConstraints(gameTypeLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(imgView_->layoutRight()).offset(10);
        make.top().equalTo(imgView_->layoutCenterY()).offset(3);
        make.height().equalTo(20);
    });
    // No width is fixed here: the status label's 3 point insets make the badge as wide as its text
    // plus 6, but at least 25. A text 28 points wide gives a badge of 34.
    makeConstraints(kindBackView_, [&](ConstraintMaker& make) {
        make.left().equalTo(gameTypeLabel_->layoutRight()).offset(10);
        make.centerY().equalTo(gameTypeLabel_);
        make.width().greaterThanOrEqualTo(25);
    });
    makeConstraints(statusLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(kindBackView_);
        make.centerX().equalTo(kindBackView_);
        make.left().equalTo(kindBackView_).offset(3);
        make.right().equalTo(kindBackView_).offset(-3);
    });
    makeConstraints(dateLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(back).offset(-10);
        make.bottom().equalTo(back->layoutCenterY()).offset(-3);
    });
    makeConstraints(assistLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(back).offset(-10);
        make.top().equalTo(back->layoutCenterY()).offset(3);
    });
    const Ref<UIView> chain[] = {assistLabel_, assistImgView_, deadLabel_, deadImgView_, killLabel_, killImgView_};
    // Starts at 1 because assistLabel_, the anchor at the right edge, already has its constraints.
    // Going leftwards, an odd index is an icon 3 points from its number, and an even one is a
    // number 10 points from the icon to its right.
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        makeConstraints(chain[i], [&](ConstraintMaker& make) {
            make.right().equalTo(chain[i - 1]->layoutLeft()).offset(i % 2 == 1 ? -3 : -10);
            make.centerY().equalTo(assistLabel_);
        });
    }
}

void OVGamePlayCell::didInit() {
    OVBaseCell::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    assistImgView_->setImage(UIImage_Orvyn::ovImageNamed("assistimg"));
    killImgView_->setImage(UIImage_Orvyn::ovImageNamed("killimg"));
    deadImgView_->setImage(UIImage_Orvyn::ovImageNamed("deadimg"));
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    hidenBottomLine(false);
}

void OVGamePlayCell::setData(const Ref<NSObject>& data) {
    // Null data or another model type leaves the row as it was, including an icon load still under
    // way.
    const auto game = std::dynamic_pointer_cast<OVHistoryGainsModel>(data);
    if (!game) return;
    const auto constants = OVGameConstant::sharedInstance();
    const auto modeName = constants->getGameModeWithCode(game->gameMode);
    // A mode code without a known name still gets a heading.
    mapTypeLabel_->setText(modeName.empty() ? "战斗地图" : modeName);
    killLabel_->setText(std::to_string(game->kha));
    deadLabel_->setText(std::to_string(game->da));
    assistLabel_->setText(std::to_string(game->saa));
    dateLabel_->setText(startTimeText(game->gameTime));
    // Replaces the black given to the three counters in playCellCounter; the date label isn't
    // among the recoloured ones and stays black.
    setAssistTextColorWithResult(game->result);
    gameTypeLabel_->setText("匹配模式");
    // The slow part comes last and doesn't block: the texts above are already set while the icon
    // is still being looked up.
    lookUpHeroIcon(game->heroType);
}

// Picks one colour for the whole result: green for a win, red for a loss, grey for any code that
// is neither. The badge text, its border and the three counters all take it, so they can't
// disagree.
void OVGamePlayCell::setAssistTextColorWithResult(std::int64_t result) {
    const auto constants = OVGameConstant::sharedInstance();
    const char* hex = constants->gameResultIsWin(result)    ? "0x23b423"
                      : constants->gameResultIsLost(result) ? "0xc74949"
                                                            : "0x999999";
    const auto color = UIColor_HexString::colorWithHexString(hex);
    statusLabel_->setText(constants->gameResultDescWithCode(result));
    kindBackView_->layer()->setBorderColor(color);
    kindBackView_->layer()->setBorderWidth(0.5);
    for (const auto& label : {statusLabel_, assistLabel_, deadLabel_, killLabel_}) label->setTextColor(color);
}

void OVGamePlayCell::lookUpHeroIcon(std::int64_t heroType) {
    // Marks this fill as the newest. If game A starts with generation 1 and the row then takes
    // game B with generation 2, A's late answer finds 2 where it expects 1 and is dropped.
    const auto generation = ++fillGeneration_;
    // Stops a picture download already begun for the former game. The generation check covers the
    // earlier stage, a hero lookup that hasn't yet reached its download, so both are needed.
    UIImageView_WebCache::cancelCurrentImageLoad(imgView_);
    // Clears the icon at once, so the former hero isn't shown beside the new game's texts while
    // the lookup runs.
    imgView_->setImage(nullptr);
    // The queued blocks hold the cell weakly, so a pending lookup doesn't keep a discarded row
    // alive.
    const Weak<OVGamePlayCell> weak = weakSelf<OVGamePlayCell>();
    DispatchQueue::global()->async([weak, generation, heroType] {
        // Runs off the main thread and touches no view. An unknown hero gives an empty address,
        // which clears the icon below.
        const auto hero = OVDBHeroService::getByCode(heroType);
        const std::string url = hero ? hero->getIconUrlString() : std::string();
        // Goes back to the main queue because UIKit views may be changed only there; the address
        // is captured by value, as the outer block may have ended by then.
        DispatchQueue::main()->async([weak, generation, url] {
            auto cell = weak.lock();
            // The row shows another game now.
            if (!cell || cell->fillGeneration_ != generation) return;
            if (url.empty()) cell->imgView_->setImage(nullptr);
            else UIImageView_WebCache::setImageWithURL(cell->imgView_, url);
        });
    });
}
