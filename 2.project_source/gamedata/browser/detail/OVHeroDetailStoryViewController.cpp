/*
 * Turns a hero's relation fields and story into a list of sections and feeds a grid from it.
 * processData builds the list once: a large title, four small-titled groups of heroes, a second
 * large title, then a last section whose title is the story text itself. The collection view
 * callbacks look sections up by index, so position carries meaning: the last section is drawn and
 * measured as the story. Cells show a hero's name and icon, and a tap pushes that hero's detail
 * page.
 */
#include "gamedata/browser/detail/OVHeroDetailStoryViewController.h"

#include <cmath>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

namespace {
Ref<UIFont> heroStoryFont() { return UIFont::systemFontOfSize(OVGameDeviceSizes::pick(12, 14, 15)); }
}  // namespace

// Splits on commas, trims each piece and keeps those that parse as a 64-bit whole number. Order
// and duplicates survive, and pieces that don't parse are dropped without an error, so "12, x,7"
// gives 12 and 7 and an empty field gives an empty list.
std::vector<std::int64_t> OVHeroDetailStoryViewController::heroCodesOfRelation(const std::string& field) {
    std::vector<std::int64_t> codes;
    for (const auto& piece : str::components(field, ",")) {
        if (const auto code = str::wholeNumber<std::int64_t>(str::trim(piece))) codes.push_back(*code);
    }
    return codes;
}

void OVHeroDetailStoryViewController::processData() {
    view()->setBackgroundColor(UIColor::clearColor());
    const auto* hero = heroModel().get();
    // A missing hero and a hero without relations both end as null here, so the groups below get
    // empty fields and the page still has its full set of sections.
    const auto relation = hero ? hero->heroRelation : nullptr;
    auto title = [](const char* key, bool small) {
        auto section = New<OVGameGoodsCellModel>();
        section->title = NSBundle_Orvyn::ovLocalizedString(key);
        section->isSubTitle = small;
        return section;
    };
    // The finished list has seven entries whatever the hero holds: 0 is the relations title, 1 to
    // 4 the groups, 5 the story title and 6 the story.
    std::vector<Ref<OVGameGoodsCellModel>> sections{title("Hero_relation", false)};
    const std::pair<const char*, OptString> groups[] = {
        {"Hero_spring_kill", relation ? relation->wo_shi_da_sha_shen : OptString()},
        {"Hero_most_hard", relation ? relation->zui_qiang_dui_shou : OptString()},
        {"Hero_most_good", relation ? relation->pei_he_yi_qi_fei : OptString()},
        {"Hero_desc_similar", relation ? relation->tong_lei_ying_xiong : OptString()},
    };
    for (const auto& [key, field] : groups) {
        auto section = title(key, true);
        std::vector<Value> codes;
        for (auto code : heroCodesOfRelation(field.value_or(""))) codes.emplace_back(code);
        // An empty code list skips the database. The group then keeps its cells unset, just as
        // when the lookup returns nothing, and is still added below so that its title shows.
        const auto heroes = codes.empty() ? std::nullopt : OVDBHeroService::getHerosByCodes(codes);
        if (heroes) section->cells.emplace(heroes->begin(), heroes->end());
        sections.push_back(section);
    }
    sections.push_back(title("Hero_storyIntro", false));
    // The story travels as a section title, not as a cell, so the header code draws it. It has to
    // stay the last entry, because storyHeight and the header callbacks find it by that position.
    // Four blanks indent its first line, and they are what remains when there is no hero or
    // description.
    auto story = New<OVGameGoodsCellModel>();
    story->title = "    " + (hero ? hero->desc.value_or("") : std::string());
    story->isSubTitle = true;
    sections.push_back(story);
    setDataArray(std::move(sections));
}

// Measures the last section's title, so the result is the story's height only once processData has
// run; before that the empty list gives 0. The font must be the one the story header is drawn
// with, which is why both take it from heroStoryFont. Rounding up keeps a fractional height from
// cutting the last line.
double OVHeroDetailStoryViewController::storyHeight() const {
    if (dataArray().empty()) return 0;
    const double width = UIScreen::mainScreen()->bounds().width() - 20;
    return std::ceil(NSString_OVUtil::sizeWithFontByWidth(dataArray().back()->title, heroStoryFont(), width).height);
}

Ref<UICollectionViewCell> OVHeroDetailStoryViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    // The cast is unchecked, so the identifier must be registered with OVGameHeroCell or a class
    // derived from it.
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kHeroCellIdentifier, indexPath));
    const auto* section = sectionAt(indexPath.section());
    if (auto hero = section ? section->rowAt<OVHeroModel>(static_cast<std::size_t>(indexPath.item())) : nullptr) {
        cell->titleLabel()->setText(hero->name.value_or(""));
        UIImageView_WebCache::setImageWithURL(cell->imageView(), hero->getIconUrlString());
    }
    return cell;
}

Ref<UICollectionReusableView> OVHeroDetailStoryViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    const auto* section = sectionAt(indexPath.section());
    // Large titles, and an index with no section, go to the base page's header; from here on the
    // section is known to be a small title or the story.
    if (!section || !section->isSubTitle) return storyHeader(collectionView, kind, indexPath);
    auto header = std::static_pointer_cast<OVGameSectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kSmallHeaderIdentifier, indexPath));
    const auto& label = header->titleLabel();
    label->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(13, 15, 16)));
    // Adding 1 to the index instead of taking 1 from the size avoids unsigned wrap-around on an
    // empty list. With seven sections, index 6 matches. The story then replaces the group title
    // font set just above and may run over any number of lines.
    if (static_cast<std::size_t>(indexPath.section()) + 1 == dataArray().size()) {
        label->setFont(heroStoryFont());
        label->setNumberOfLines(0);
    }
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    label->setText(section->title);
    return header;
}

void OVHeroDetailStoryViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                            const NSIndexPath& indexPath) {
    // Deselecting comes before the hero check, so the highlight clears even when the tap leads
    // nowhere.
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto* section = sectionAt(indexPath.section());
    auto hero = section ? section->rowAt<OVHeroModel>(static_cast<std::size_t>(indexPath.item())) : nullptr;
    if (!hero) return;
    // A controller outside a navigation stack has no navigation controller, and the tap then does
    // nothing more.
    if (auto nav = navigationController()) nav->pushViewController(New<OVGameHeroDetailViewController>(hero), true);
}

std::optional<CGSize> OVHeroDetailStoryViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView& collectionView, UICollectionViewLayout& layout, NSInteger section) {
    // The story header gets its measured height; the width of 0 has no effect in a vertically
    // scrolling flow layout, which stretches headers across. Other sections keep the base page's
    // size.
    if (static_cast<std::size_t>(section) + 1 == dataArray().size()) return CGSize{0, storyHeight()};
    return OVHeroDetailGridPage::collectionViewLayoutReferenceSizeForHeaderInSection(collectionView, layout, section);
}
