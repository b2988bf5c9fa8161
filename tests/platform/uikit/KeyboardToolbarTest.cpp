// A toolbar as the keyboard's accessory: items laid out with flexible
// space, a tap on "完成" ends editing.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIToolbar.h"

TEST(KeyboardToolbarTest, FlexibleSpacePushesDoneRightAndATapEndsEditing) {
    auto root = New<UIViewController>();
    auto window = showInWindow(root);
    UITestDriver driver;
    auto field = New<UITextField>(CGRect{20, 100, 200, 30});
    root->view()->addSubview(field);
    // The y of 300 has no lasting effect: once the field is edited, the keyboard decides where its
    // accessory sits.
    auto toolbar = New<UIToolbar>(CGRect{0, 300, 375, UIToolbar::kHeight});
    auto flexible = New<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace, Weak<NSObject>(), nullptr);
    auto fixed = New<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace, Weak<NSObject>(), nullptr);
    fixed->setWidth(10);
    // The field keeps the toolbar and so this action: it only points back.
    Weak<UITextField> weakField = field;
    auto done = New<UIBarButtonItem>("完成", UIBarButtonItemStyle::Done, Weak<NSObject>(),
                                     [weakField](UIBarButtonItem&) {
                                         // Takes a strong reference for the length of the call and
                                         // does nothing if the field is already gone.
                                         if (auto f = weakField.lock()) f->resignFirstResponder();
                                     });
    toolbar->setItems({flexible, done, fixed});
    field->setInputAccessoryView(toolbar);
    // The item views are placed during layout, so it has to run before their frames are read.
    toolbar->layoutIfNeeded();
    ASSERT_EQ(toolbar->itemViews().size(), 3u);
    // A space item keeps its place in the list with a null view, so indexes match those given to
    // setItems. Code that walks this list has to allow for null.
    EXPECT_FALSE(toolbar->itemViews()[0]);
    // The fixed space takes 10 points at the right end and the flexible one absorbs what is left
    // over, so the button ends at 365.
    EXPECT_DOUBLE_EQ(toolbar->itemViews()[1]->frame().maxX(), 375 - 10);

    ASSERT_TRUE(field->becomeFirstResponder());
    // The reported frame includes the accessory, which is why its top edge is also the toolbar's
    // top edge below.
    EXPECT_DOUBLE_EQ(UIKeyboard::frame().size.height, UIKeyboard::kHeight + UIToolbar::kHeight);
    EXPECT_EQ(toolbar->window(), window) << "the accessory shows above the keyboard";
    EXPECT_DOUBLE_EQ(toolbar->convertRect(toolbar->bounds(), nullptr).minY(), UIKeyboard::frame().minY());
    ASSERT_TRUE(driver.tapText("完成"));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::isVisible());
}
