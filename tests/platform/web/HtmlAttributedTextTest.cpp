/*
 * Checks the way from markup to attributed text: HtmlDocument gives the parsed tree,
 * HtmlAttributedText gives text with links, colours and attachments, and HtmlColor reads colour
 * strings. For the large table, describe flattens a converted text into one string, so that links
 * and attachments can be compared as text. Other tests fetch an attachment by its index and cast
 * it, which gives null when another kind was made. An attachment takes a place in the string, so
 * indexes and lengths count it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "uikit/NSAttributedString.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "web/HtmlAttributedText.h"
#include "web/HtmlDocument.h"
#include "web/HtmlImageAttachment.h"
#include "web/HtmlVideoAttachment.h"
#include "web/HtmlColor.h"
#include "web/HtmlFrameAttachment.h"
#include "web/HtmlObjectAttachment.h"

namespace {

// The text with each attachment written as [img URL] and each link run as {text|href}.
std::string describe(const NSAttributedString& text) {
    std::string out;
    // The callback gets one stretch of equal attributes at a time, in text order, so appending to
    // out is enough to rebuild the whole.
    text.enumerateAttributes(NSRange{0, text.length()}, [&](const NSTextAttributes& a, NSRange range, bool&) {
        std::string piece = text.attributedSubstringFromRange(range)->string();
        // Attachments are tried before the link, so a picture inside a link is written as an image
        // and its link does not show here.
        if (auto* image = dynamic_cast<HtmlImageAttachment*>(a.attachment.get())) {
            out += "[img " + image->imageURL() + "]";
        } else if (auto* video = dynamic_cast<HtmlVideoAttachment*>(a.attachment.get())) {
            out += "[video " + video->videoURL() + "]";
        } else if (a.link) {
            out += "{" + piece + "|" + *a.link + "}";
        } else {
            out += piece;
        }
    });
    return out;
}

}  // namespace

TEST(HtmlAttributedTextTest, ConvertsTextLinksImagesAndBreaks) {
    struct Case {
        const char* html;
        const char* expected;
    };
    const Case cases[] = {
        {"plain  text\n here", "plain text here"},
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"a<br>b<br><br>c", "a\nb\n\nc"},
        {"see <a href='/t?id=1'>the thread</a> now", "see {the thread|http://h.test/t?id=1} now"},
        {"<a href='https://x.test/a'>abs</a>", "{abs|https://x.test/a}"},
        {"<a href='rel'>r</a> <a href='rel'>s</a>", "{r|http://h.test/base/rel} {s|http://h.test/base/rel}"},
        {"x<img src='p.png' alt='pic'>y", "x[img http://h.test/base/p.png]y"},
        {"<div><div>deep</div></div>tail", "deep\ntail"},
        {"<script>var a = 1;</script><style>p{}</style>shown", "shown"},
        {"&lt;b&gt; &amp; &#x4e2d;", "<b> & \xE4\xB8\xAD"},
        {"<ul><li>a</li><li>b</li></ul>", "a\nb"},
        {"<pre>  keep\n  this</pre>", "  keep\n  this"},
        {"<a>no href</a>", "no href"},
        {"v<video src='clip.mp4'></video>", "v[video http://h.test/base/clip.mp4]"},
        {"<video><source src='/a.mp4'><source src='/b.mp4'></video>", "[video http://h.test/a.mp4]"},
        {"a<video>no source</video>b", "ab"},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto text = HtmlAttributedText::fromHtml(c.html, "http://h.test/base/");
        EXPECT_EQ(describe(*text), c.expected) << c.html;
    }
}

TEST(HtmlAttributedTextTest, ImageSizeComesFromTheMarkup) {
    auto text = HtmlAttributedText::fromHtml("<img src='http://h.test/a.png' width='40' height='-3'>");
    // The picture is the only content, so its attachment sits at index 0.
    auto attributes = text->attributesAtIndex(0);
    auto* image = dynamic_cast<HtmlImageAttachment*>(attributes.attachment.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bounds().size.width, 40);
    EXPECT_EQ(image->bounds().size.height, 0);  // a negative side is ignored
}

TEST(HtmlDocumentTest, TitleIdsScriptsAndDeepNesting) {
    // The title's white space is trimmed and folded. Of the three scripts the text/template one is
    // left out, so the list holds the fetched one and the inline one, in document order.
    auto document = HtmlDocument::parse(
        "<title> A \n title </title><p id=x>in <b>x</b></p><script src='/a.js'></script>"
        "<script type='text/template'>no</script><script>run()</script>");
    EXPECT_EQ(document->title(), "A title");
    ASSERT_NE(document->elementById("x"), nullptr);
    EXPECT_EQ(document->elementById("x")->textContent(), "in x");
    // An empty id must not match the elements that carry no id.
    EXPECT_EQ(document->elementById(""), nullptr);
    auto scripts = document->scripts();
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0].source, "/a.js");
    EXPECT_EQ(scripts[1].code, "run()");
    document->setTitle("B");
    EXPECT_EQ(document->title(), "B");

    // Far deeper than the limit: the text survives, the parse does not recurse without end.
    std::string deep;
    // Odd steps add a span whose quoted attribute holds a '>'. A scan that ended the tag there
    // would leave the rest of the attribute in the body text, which has to be exactly "bottom".
    for (int i = 0; i < 50000; ++i) deep += i % 2 ? "<span class='a>b'>" : "<div>";
    deep += "bottom";
    auto nested = HtmlDocument::parse(deep);
    ASSERT_NE(nested->body(), nullptr);
    EXPECT_EQ(nested->body()->textContent(), "bottom");
    // Markup inside scripts is not counted or changed.
    auto scripted = HtmlDocument::parse("<script>var s = '<div><div>';</script><p id=p>t</p>");
    // The div tags stand in a string of the script, so the code comes back unchanged, and the
    // paragraph after the script is still found as an element.
    EXPECT_EQ(scripted->scripts().at(0).code, "var s = '<div><div>';");
    EXPECT_NE(scripted->elementById("p"), nullptr);
}

TEST(HtmlAttributedTextTest, FontColourAppliesInsideTheTagOnly) {
    struct Case {
        std::string color;
        bool applied;
    };
    // Six hex digits are taken with or without the '#'. Short, named, non-hex and empty values
    // leave the text in its default colour.
    const Case cases[] = {{"#3668b2", true}, {"3668b2", true}, {"#36", false}, {"red", false}, {"#zz68b2", false}, {"", false}};
    for (const auto& c : cases) {
        auto text = HtmlAttributedText::fromHtml("<font color=\"" + c.color + "\">Ann</font>：hi");
        ASSERT_EQ(text->string(), "Ann：hi") << c.color;
        const auto name = text->attributesAtIndex(0).foregroundColor;
        // Index 5 is the final i: Ann takes 0 to 2, the wide colon 3 and h 4, so this lies past
        // the closing tag.
        const auto rest = text->attributesAtIndex(5).foregroundColor;
        ASSERT_TRUE(name && rest);
        // The red of #3668b2 is 0x36 = 54, and 54 / 255 is about 0.21, far from the default red of
        // 0. Comparing with c.applied checks both ways, so a refused colour that still showed
        // would fail too.
        EXPECT_EQ(std::abs(name->red() - 0x36 / 255.0) < 1e-6, c.applied) << c.color;
        EXPECT_NEAR(rest->red(), 0, 1e-9) << c.color;  // the colour ends with the tag
    }
}

TEST(HtmlAttributedTextTest, VideoKeepsItsAttributesAndSize) {
    auto text = HtmlAttributedText::fromHtml("<video src='http://h.test/v.mp4' width='320' controls loop></video>"
                                             "<video src='http://h.test/w.mp4'></video>");
    auto* sized = dynamic_cast<HtmlVideoAttachment*>(text->attributesAtIndex(0).attachment.get());
    ASSERT_NE(sized, nullptr);
    // The two sides are filled in separately: the width from the markup, the missing height from
    // the default.
    EXPECT_EQ(sized->bounds().size, (CGSize{320, HtmlVideoAttachment::kDefaultHeight}));
    // An attribute written without a value is present as an empty string, while an absent one
    // gives an empty optional.
    EXPECT_EQ(sized->attribute("controls"), std::optional<std::string>(""));
    EXPECT_TRUE(sized->attribute("loop"));
    EXPECT_FALSE(sized->attribute("autoplay"));
    // The second video is the last thing in the text, so this index reaches it whatever stands
    // between the two.
    auto* plain = dynamic_cast<HtmlVideoAttachment*>(text->attributesAtIndex(text->length() - 1).attachment.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->bounds().size, (CGSize{HtmlVideoAttachment::kDefaultWidth, HtmlVideoAttachment::kDefaultHeight}));
}

TEST(HtmlAttributedTextTest, FramesAndObjectsBecomeAttachmentsWithTheirAttributes) {
    auto text = HtmlAttributedText::fromHtml(
        "<p>看<iframe src='/clip/1' width='280' height='160'></iframe>"
        "<object width='120' somecolorparameter='#ff0000'><param name='quality' value='high'>替代文字</object></p>",
        "http://h.test/news/a.html");
    EXPECT_EQ(text->string().find("替代文字"), std::string::npos) << "an object's fallback is not text";
    HtmlFrameAttachment* frame = nullptr;
    HtmlObjectAttachment* object = nullptr;
    // Where the attachments land in the text is not part of this check, so they are looked for by
    // type.
    text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& attrs, NSRange, bool&) {
        if (auto* f = dynamic_cast<HtmlFrameAttachment*>(attrs.attachment.get())) frame = f;
        if (auto* o = dynamic_cast<HtmlObjectAttachment*>(attrs.attachment.get())) object = o;
    });
    ASSERT_NE(frame, nullptr);
    // The base names a page, and the leading slash makes /clip/1 replace its whole path
    // /news/a.html.
    EXPECT_EQ(frame->frameURL(), "http://h.test/clip/1");
    EXPECT_EQ(frame->bounds().size, (CGSize{280, 160}));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->attribute("somecolorparameter"), std::optional<std::string>("#ff0000"));
    EXPECT_EQ(object->attribute("quality"), std::optional<std::string>("high")) << "a <param> counts as an attribute";
    // Only a width was given, so the height is the default shared by element attachments.
    EXPECT_EQ(object->bounds().size, (CGSize{120, HtmlElementAttachment::kDefaultHeight}));
}

TEST(HtmlAttributedTextTest, ColouredBlocksAnchorsAndLinkedPicturesAreKept) {
    const auto rich = HtmlAttributedText::convert(
        "<p>前言</p><div id='rules' style='color: red; background-color: #FFEECC'>规则一<br>规则二</div>"
        "<p bgcolor='navy'>深色</p><p style='background: nonsense'>无色</p>"
        "<a name='end'></a><a href='#rules'><img src='data:image/png;base64,AAAA' width='8' height='8'></a>");
    const std::string text = rich.text->string();
    // Four blocks go in and two come out: the div with a background in its style and the paragraph
    // with bgcolor. The plain paragraph and the one whose background cannot be read make no entry.
    ASSERT_EQ(rich.blocks.size(), 2u);
    const auto blockText = [&](const HtmlTextBlock& block) {
        return rich.text->attributedSubstringFromRange(block.range)->string();
    };
    // Comparing the position with 0 checks only how the block starts, so a line break at the end
    // of its range does not matter.
    EXPECT_EQ(blockText(rich.blocks[0]).find("规则一\n规则二"), 0u);
    EXPECT_NEAR(rich.blocks[0].backgroundColor->green(), 0xee / 255.0, 1e-6);
    EXPECT_EQ(blockText(rich.blocks[1]).find("深色"), 0u);
    // An id and an a with a name both become anchors, in document order. The second member is the
    // offset in the text where the element starts, so three characters from there give the first
    // line of the rules.
    ASSERT_EQ(rich.anchors.size(), 2u);
    EXPECT_EQ(rich.anchors[0].first, "rules");
    EXPECT_EQ(rich.text->attributedSubstringFromRange(NSRange{rich.anchors[0].second, 3})->string(), "规则一");
    EXPECT_EQ(rich.anchors[1].first, "end");
    // The picture closes the markup, so its attachment is read at the last index.
    auto* picture = dynamic_cast<HtmlImageAttachment*>(rich.text->attributesAtIndex(rich.text->length() - 1).attachment.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->linkURL(), "#rules") << "a picture inside a link knows it";
}

TEST(HtmlAttributedTextTest, TallAttachmentsGoOnALineOfTheirOwnWhenTheStyleSaysSo) {
    HtmlTextStyle style;
    style.fontSize = 14;
    // With a font size of 14 the limit is 2 * 14 = 28. The comparison is strict, so a height of 28
    // stays in the line and 29 moves out of it.
    style.placesOnOwnLine = [](CGFloat height, CGFloat fontSize) { return height > 2 * fontSize; };
    struct Case {
        int height;
        const char* expected;  // the attachment as "@"
    };
    // When the picture gets its own line, the spaces beside it give way to the line breaks.
    for (const auto& c : {Case{28, "前 @ 后"}, Case{29, "前\n@\n后"}}) {
        auto text = HtmlAttributedText::fromHtml(
            "<p>前 <img src='http://h.test/a.png' width='20' height='" + std::to_string(c.height) + "'> 后</p>", "", style);
        std::string shown = text->string();
        const std::string mark = "\xEF\xBF\xBC";  // the attachment character
        // Offsets in a std::string count bytes, and the mark takes three in UTF-8, so all of
        // mark.size() has to go.
        shown.replace(shown.find(mark), mark.size(), "@");
        EXPECT_EQ(shown, c.expected) << c.height;
    }
}

TEST(HtmlColorTest, ParsesTheColourFormsOfMarkup) {
    struct Case {
        const char* text;
        bool valid;
        double red, alpha;
    };
    // Values outside the range are held to it: 300 and 1e3 count as 255, and a huge negative
    // number as 0. A channel has to be a finite number from its first to its last character, so
    // 255abc, 0x10, nan, a doubled sign or an empty channel refuses the whole colour. 1e400 does
    // not fit a double and is refused, not clamped. Names match in capitals too, and spaces around
    // the text are allowed.
    const Case cases[] = {
        {"#ff0000", true, 1, 1},           {"#F00", true, 1, 1},           {" rgb(255, 0, 0) ", true, 1, 1},
        {"rgba(255,0,0,0.5)", true, 1, 0.5}, {"RED", true, 1, 1},          {"navy", true, 0, 1},
        {"rgb(300, 0, 0)", true, 1, 1},    {"#ff00", false, 0, 0},         {"rgb(1,2)", false, 0, 0},
        {"rgb(a,b,c)", false, 0, 0},       {"nonsense", false, 0, 0},      {"", false, 0, 0},
        // each channel is a whole number
        {"rgb(1e3, 0, 0)", true, 1, 1},    {"rgb(.5, 0, 0)", true, 0.5 / 255, 1},
        {"rgb(255abc, 0, 0)", false, 0, 0}, {"rgb(nan, 0, 0)", false, 0, 0}, {"rgba(0, 0, 0, inf)", false, 0, 0},
        {"rgb(0x10, 0, 0)", false, 0, 0}, {"rgb(+255, 0, 0)", true, 1, 1}, {"rgb(+-5, 0, 0)", false, 0, 0}, {"rgb(++5, 0, 0)", false, 0, 0}, {"rgb(, 0, 0)", false, 0, 0},
        {"rgb(-99999999999999999999, 0, 0)", true, 0, 1}, {"rgb(1e400, 0, 0)", false, 0, 0},
    };
    for (const auto& c : cases) {
        auto color = HtmlColor::parse(c.text);
        // Validity is settled first; for a refused colour the table's red and alpha are never
        // read.
        ASSERT_EQ(static_cast<bool>(color), c.valid) << c.text;
        if (!color) continue;
        EXPECT_NEAR(color->red(), c.red, 1e-6) << c.text;
        EXPECT_NEAR(color->alpha(), c.alpha, 1e-6) << c.text;
    }
}
