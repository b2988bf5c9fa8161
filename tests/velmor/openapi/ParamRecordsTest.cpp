// The typed parameter records: each property writes its own wire key, none
// removes it, and the story record starts with its "act".
#include <gtest/gtest.h>

#include "OpenApi/KWAddOneBlogDic.h"
#include "OpenApi/KWAddShareDic.h"
#include "OpenApi/KWListPhotoDic.h"
#include "OpenApi/KWSendStoryDic.h"
#include "OpenApi/KWSetUserHeadpic.h"
#include "OpenApi/KWUploadPicDic.h"

namespace {

// Gives null both when the key is absent and when its value is not text, such as a picture. The
// pointer leads into the value the record returned, so read it before changing the record.
const std::string* textOf(const KWAPIRequest& record, const std::string& key) {
    const VelmorParamValue* value = record.objectForKey(key);
    return value ? std::get_if<std::string>(value) : nullptr;
}

TEST(ParamRecordsTest, APropertyWritesItsKeyAndNoneRemovesIt) {
    auto blog = KWAddOneBlogDic::dictionary();
    EXPECT_EQ(blog->count(), 0u);
    blog->setParamTitle(std::string("星陨杯"));
    blog->setParamContent(std::string("报名开始"));
    ASSERT_TRUE(textOf(*blog, "title"));
    EXPECT_EQ(*textOf(*blog, "title"), "星陨杯");
    EXPECT_EQ(*textOf(*blog, "content"), "报名开始");
    // None clears the property and erases the key, rather than leaving an empty text behind; hence
    // the count of 0.
    blog->setParamTitle(std::nullopt);
    blog->setParamContent(std::nullopt);
    EXPECT_EQ(blog->count(), 0u);
    EXPECT_FALSE(blog->paramTitle());

    // The link runs one way: a setter writes the property and its key, while setObject touches the
    // key alone.
    blog->setObject("title", std::string("直接写入"));
    EXPECT_FALSE(blog->paramTitle()) << "writing the dictionary leaves the property alone";
}

TEST(ParamRecordsTest, TheStoryStartsWithItsActAndLosesItOnNone) {
    auto story = KWSendStoryDic::dictionary();
    ASSERT_EQ(story->count(), 1u);
    EXPECT_EQ(*textOf(*story, "act"), "进入应用");
    story->setParamShareUrl(std::string("http://127.0.0.1/a"));
    EXPECT_EQ(*textOf(*story, "shareurl"), "http://127.0.0.1/a");
    story->setParamAct(std::nullopt);
    // The count goes from 1 to 2 with the share URL and back to 1 once the act is removed, so the
    // URL is what remains.
    EXPECT_EQ(story->count(), 1u);
    EXPECT_FALSE(story->objectForKey("act"));
}

TEST(ParamRecordsTest, KeysOfTheOddOnes) {
    auto share = KWAddShareDic::dictionary();
    // This setter keeps its value in the property and writes no key.
    share->setParamNswb(std::string("1"));
    EXPECT_EQ(share->count(), 0u) << "nswb never travels";
    EXPECT_EQ(share->paramNswb(), "1");

    auto picture = UIImage::imageWithPixels(1, 1, {0, 0, 0, 255});
    auto head = KWSetUserHeadpic::dictionary();
    // The wire key differs from the property's name here: the image goes under "pic".
    head->setParamImage(picture);
    ASSERT_TRUE(head->objectForKey("pic"));
    EXPECT_EQ(std::get<Ref<UIImage>>(*head->objectForKey("pic")), picture);
    EXPECT_FALSE(head->objectForKey("image"));

    auto upload = KWUploadPicDic::dictionary();
    upload->setParamAlbumid(std::string("A1"));
    upload->setParamPicture(picture);
    auto list = KWListPhotoDic::dictionary();
    list->setParamAlbumid(std::string("A1"));
    EXPECT_EQ(*textOf(*upload, "albumid"), "A1");
    EXPECT_EQ(*textOf(*list, "albumid"), "A1");
    // For a picture a null reference does what nullopt does for text: the key is removed.
    upload->setParamPicture(nullptr);
    EXPECT_FALSE(upload->objectForKey("picture"));
}

}  // namespace
