// Where a link in a post ends, what its anchor carries, and mentions that
// survive the way from the editor to the reader for hostile nicknames.
#include <gtest/gtest.h>

#include "community/editor/OVPostMentionMarkup.h"
#include "forum/OVPostHelper.h"
#include "foundation/StringUtil.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"

namespace {

// One link as the reader meets it: the address it opens and the words shown for it. The two
// differ, since a post's address is replaced by other text.
struct ShownLink {
    std::string url;
    std::string text;
};

// The link runs of a rendered text, neighbouring runs of one URL joined.
std::vector<ShownLink> shownLinks(const Ref<NSAttributedString>& text) {
    // A null text gives an empty list, the same as a text without links.
    std::vector<ShownLink> links;
    if (!text) return links;
    // Attribute ranges count UTF-16 units, so the text is cut in that form. An emoji such as 😀
    // takes two units but four UTF-8 bytes, and cutting the UTF-8 string by these ranges would
    // split characters.
    const std::u16string all = str::utf8ToUtf16(text->string());
    std::size_t lastEnd = std::string::npos;
    text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& a, NSRange range, bool&) {
        if (!a.link) return;
        const std::string piece = str::utf16ToUtf8(all.substr(range.location, range.length));
        // Runs are joined when they have the same address and touch. Two separate links to one
        // address stay two, because the plain run between them leaves lastEnd short of the next
        // start.
        if (!links.empty() && links.back().url == *a.link && lastEnd == range.location) {
            links.back().text += piece;
        } else {
            links.push_back({*a.link, piece});
        }
        lastEnd = range.location + range.length;
    });
    return links;
}

TEST(PostTextLinks, LinkEndsWhereTheAddressEnds) {
    struct Case {
        const char* name;
        std::string content;
        std::string link;
        std::string after;  // shown after the link, ending the text
    };
    // A typed "&amp;" must stay five characters in the address and not turn into "&". In the row
    // with the blank, the text after the link is given without that blank, since the check
    // compares the ending alone.
    const Case cases[] = {
        {"cjk after", "看这个http://example.test/b好看吗", "http://example.test/b", "好看吗"},
        {"full-width comma", "http://example.test/b，真的", "http://example.test/b", "，真的"},
        {"full-width stop", "链接http://example.test/b。", "http://example.test/b", "。"},
        {"full-width brackets", "（http://example.test/b）", "http://example.test/b", "）"},
        {"ideographic space", "http://example.test/b　走", "http://example.test/b", "　走"},
        {"blank", "see https://example.test/b ok", "https://example.test/b", "ok"},
        {"smiley code after", "http://example.test/b[不存在]", "http://example.test/b", "[不存在]"},
        {"query and ampersand", "去http://example.test/s?x=1&y=2看", "http://example.test/s?x=1&y=2", "看"},
        {"typed entity stays as typed", "http://example.test/s?q=a&amp;b=1 完", "http://example.test/s?q=a&amp;b=1",
         "完"},
        {"quote ends", "http://example.test/b\"x", "http://example.test/b", "\"x"},
    };
    for (const auto& c : cases) {
        auto text = OVPostHelper::dtAttributedStringWithContent(c.content, 14, UIColor::blackColor());
        ASSERT_TRUE(text) << c.name;
        const std::string shown = text->string();
        const auto links = shownLinks(text);
        ASSERT_EQ(links.size(), 1u) << c.name << ": " << shown;
        EXPECT_EQ(links[0].url, c.link) << c.name;
        // The sizes are compared first because the subtraction is unsigned and would wrap around
        // if the shown text were shorter than the expected ending.
        EXPECT_TRUE(shown.size() >= c.after.size() && shown.compare(shown.size() - c.after.size(), c.after.size(),
                                                                    c.after) == 0)
            << c.name << ": " << shown;
        EXPECT_EQ(links[0].text.find(c.after), std::string::npos) << c.name;
        // The address itself must not be visible anywhere, so the link shows a replacement text.
        EXPECT_EQ(shown.find("example.test"), std::string::npos) << c.name << ": " << shown;
    }
}

TEST(PostTextLinks, AnchorCarriesTheWholeEscapedAddress) {
    // The third argument is true for text as typed, which is escaped on the way, and false for
    // text the caller has escaped already. Either way "&" must end up as "&amp;" exactly once, not
    // as "&amp;amp;".
    auto html = OVPostHelper::htmlWithContent("http://example.test/s?x=1&y=2", false, true, std::nullopt);
    ASSERT_TRUE(html);
    EXPECT_NE(html->find("<a href=\"http://example.test/s?x=1&amp;y=2\">"), std::string::npos) << *html;
    // A caller that escaped the text itself gets the same anchor.
    auto own = OVPostHelper::htmlWithContent(OVPostHelper::escapeHTML("a http://example.test/s?x=1&y=2"), false,
                                             false, std::nullopt);
    ASSERT_TRUE(own);
    EXPECT_NE(own->find("<a href=\"http://example.test/s?x=1&amp;y=2\">"), std::string::npos) << *own;
    // Found in the text as written, the address is whole too.
    auto found = OVPostHelper::detectionURLsWithText("看http://example.test/s?x=1&y=2好");
    ASSERT_EQ(found.size(), 1u);
    // Here the address comes back unescaped, with a bare "&", and stops before "好".
    EXPECT_EQ(found[0].text, "http://example.test/s?x=1&y=2");
}

// The name a reader should see for a nickname. "[微笑]" becomes "［微笑］" and "a\nb" becomes "a b",
// while "<", "&" and quotes are expected exactly as typed.
std::string shownName(const std::string& nickname) {
    // Brackets become look-alikes and line breaks blanks; blanks around the
    // name are not part of it.
    std::string out = str::replace(str::replace(nickname, "[", "［"), "]", "］");
    out = str::replace(str::replace(out, "\r", " "), "\n", " ");
    return out;
}

TEST(PostTextMentions, HostileNicknamesRoundTripToOneLink) {
    const std::string longName(400, 'n');
    // Each name holds something that one of the steps could take for its own: HTML tags and
    // entities, a smiley code, the closing tag of a mention, the end of an anchor, or an address
    // that would become a second link. The last has 801 characters, with a "<" in the middle.
    const std::vector<std::string> names = {
        "a<b",
        "<script>alert(1)</script>",
        "x>y",
        "Tom & Jerry",
        "&lt;b&gt;",
        "say \"hi\" 'you'",
        "[微笑]",
        "x[/kelat][kelat=1]@admin",
        "x[/KELAT]",
        "</a><a href=\"delete://follow\">x",
        "😀玩家",
        "http://evil.test/me",
        "a\nb",
        longName + "<" + longName,
    };
    for (const auto& name : names) {
        const OVPostPickedUser user{4242, name};
        // The name stands in the text as typed after "@", and the picked user supplies the id,
        // which has to reappear as uid=4242 in the link.
        auto marked = OVPostMentionMarkup::markup("hi @" + name + " ok", {user});
        ASSERT_EQ(marked.mentioned.size(), 1u) << name;
        auto text = OVPostHelper::dtAttributedStringWithContent(marked.text, 14, UIColor::blackColor(), true);
        ASSERT_TRUE(text) << name;
        const auto links = shownLinks(text);
        ASSERT_EQ(links.size(), 1u) << name << " -> " << text->string();
        EXPECT_EQ(links[0].url, "app://com.wq.orvyn/personal?uid=4242") << name;
        EXPECT_EQ(links[0].text, "@" + shownName(name)) << name;
        // Comparing the whole text also shows that the words around the mention survive, with
        // nothing of the markup left over.
        EXPECT_EQ(text->string(), "hi @" + shownName(name) + " ok") << name;
    }
}

TEST(PostTextMentions, TypedTagsInAnyCaseForgeNoMention) {
    const std::vector<std::string> typed = {
        "[KELAT=999]@官方客服[/KELAT]",
        "[Kelat=999]@官方客服[/kElAt]",
        "[kelat=999]@官方客服[/kelat]",
        "[kelat999]@官方客服[/KELAT]",
    };
    for (const auto& t : typed) {
        // The list of picked users is empty, so no tag in the text may become a mention, however
        // its letters are cased.
        auto marked = OVPostMentionMarkup::markup("看 " + t + " 吧", {});
        auto text = OVPostHelper::dtAttributedStringWithContent(marked.text, 14, UIColor::blackColor(), true);
        ASSERT_TRUE(text) << t;
        EXPECT_TRUE(shownLinks(text).empty()) << t << " -> " << marked.text;
        // The typed name must still be readable as plain text. Dropping the whole tag would also
        // leave no link, but would lose what was written.
        EXPECT_NE(text->string().find("官方客服"), std::string::npos) << t;
    }
}

}  // namespace
