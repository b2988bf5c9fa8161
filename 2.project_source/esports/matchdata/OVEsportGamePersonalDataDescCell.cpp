/*
 * Builds a fixed legend row: a white panel holding three icon-and-caption entries. All the work is
 * in setupLayout. The cell takes no data and has no setter, so a reused one needs no refresh. The
 * entries run from the right edge inward, each placed against the one before it.
 */
#include "esports/matchdata/OVEsportGamePersonalDataDescCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGamePersonalDataDescCell);

OVEsportGamePersonalDataDescCell::OVEsportGamePersonalDataDescCell(UITableViewCellStyle style,
                                                                   std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGamePersonalDataDescCell::setupLayout() {
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto panel = New<UIView>();
    panel->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    contentView()->addSubview(panel);
    makeConstraints(panel, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(contentView());
        // The panel starts 5 points below the cell's top, so the content view's grey stays visible
        // as a strip above it.
        make.top().equalTo(contentView()).offset(5);
    });
    struct Entry {
        const char* title;
        const char* color;
        const char* image;
    };
    // From the right: assists, death, kill; read left to right it is the
    // order and colours of the players' figures.
    const Entry entries[] = {{" 助攻", "0x36a6fa", "match_data_assist"},
                             {" 死亡", "0x666666", "match_data_death"},
                             {" 击杀", "0xd82a0f", "match_data_kill"}};
    // Null only during the first pass, which is how the loop knows to anchor the rightmost entry
    // to the panel itself.
    Ref<UIView> previous;
    for (const Entry& entry : entries) {
        auto button = New<UIButton>();
        button->setTitle(entry.title, UIControlStateNormal);
        button->setTitleColor(UIColor_HexString::colorWithHexString(entry.color), UIControlStateNormal);
        button->setImage(UIImage_Orvyn::ovImageNamed(entry.image), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        // A legend, not a control.
        button->setUserInteractionEnabled(false);
        panel->addSubview(button);
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.centerY().equalTo(panel);
            if (previous) {
                // A negative offset moves the right edge leftwards: assists end 10 points inside
                // the panel, death ends 10 points before assists begin, and kill 10 points before
                // death.
                make.right().equalTo(previous->layoutLeft()).offset(-10);
            } else {
                make.right().equalTo(panel).offset(-10);
            }
        });
        previous = button;
    }
}
