/*
 * Checks how URL text is split, validated, resolved and extended. Parsing gives an empty result
 * for text that breaks the syntax, and the other operations start from a parsed URL. The absolute
 * string keeps the percent-encoded spelling, while the path and the query items are handed out
 * decoded, so the two forms must not be mixed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NSURL.h"

namespace {

TEST(NSURL, ParsesEveryPart) {
    // Missing text parts are expected as empty strings. The path is decoded, so "/a/b%20c" reads
    // "/a/b c", and it drops a trailing slash unless it is the root alone. Without "//" there is
    // no host: in "mailto:" and "tel:" all that follows the scheme is path. A colon with no digits
    // after it means no port.
    struct Case {
        const char* text;
        const char* scheme;
        const char* user;
        const char* host;
        int port;  // -1: none
        const char* path;
        const char* query;
        const char* fragment;
    } cases[] = {
        {"https://user:pw@api.example.com:8443/a/b%20c?x=1&y=2#top", "https", "user", "api.example.com", 8443,
         "/a/b c", "x=1&y=2", "top"},
        {"http://example.com", "http", "", "example.com", -1, "", "", ""},
        {"http://example.com/dir/", "http", "", "example.com", -1, "/dir", "", ""},
        {"http://example.com/", "http", "", "example.com", -1, "/", "", ""},
        {"ovapp://tiezi?id=3", "ovapp", "", "tiezi", -1, "", "id=3", ""},
        {"mailto:someone@example.com", "mailto", "", "", -1, "someone@example.com", "", ""},
        {"tel:10086", "tel", "", "", -1, "10086", "", ""},
        {"http://[::1]:8080/x", "http", "", "[::1]", 8080, "/x", "", ""},
        {"http://127.0.0.1:/p", "http", "", "127.0.0.1", -1, "/p", "", ""},
        {"a/b?q", "", "", "", -1, "a/b", "q", ""},
        {"/abs/path", "", "", "", -1, "/abs/path", "", ""},
        {"//cdn.example.com/i.png", "", "", "cdn.example.com", -1, "/i.png", "", ""},
    };
    for (const auto& c : cases) {
        const auto url = NSURL::URLWithString(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->user(), c.user) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        // -1 can never be a real port, so it can mark the absent one in the table.
        EXPECT_EQ(url->port().value_or(-1), c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
        EXPECT_EQ(url->fragment(), c.fragment) << c.text;
    }
    const auto full = NSURL::URLWithString("https://user:pw@h/p");
    EXPECT_EQ(full->password(), "pw");
}

TEST(NSURL, AbsoluteStringRoundTrips) {
    // Rebuilding the text must keep details that the parts lose, such as a bare "?" or "#" with
    // nothing after it.
    for (const char* text : {"https://user:pw@api.example.com:8443/a/b%20c?x=1&y=2#top", "ovapp://tiezi?id=3",
                             "mailto:a@b.cn", "http://h/?", "http://h/#", "a/b", "http://[::1]/"}) {
        EXPECT_EQ(NSURL::URLWithString(text)->absoluteString(), text);
    }
}

TEST(NSURL, InvalidTextsGiveNothing) {
    // Refused are spaces and non-ASCII characters that are not percent-encoded, incomplete or
    // non-hex escapes, a port above 65535, a second "#" and brackets that are unclosed or hold no
    // IPv6 address.
    for (const char* bad : {"", "http://a b.com/", "http://example.com/\xE4\xB8\xAD", "http://h/a%zz",
                            "http://h/a%4", "http://h/<x>", "http://h/\"q\"", "http://h:99999/", "http://h:8a/",
                            "http://[::1/", "http://h/#a#b", "http://h/a|b", "http://h/{x}", "http://[zz]/"}) {
        EXPECT_FALSE(NSURL::URLWithString(bad)) << bad;
    }
}

TEST(NSURL, QueryItemsAreDecodedInOrder) {
    // Repeated names are kept in order, and a name without "=" gets an empty value. The empty
    // piece between "&&" is skipped. A plus sign stays a plus and is not read as a space, and %3D
    // becomes an equals sign inside the value.
    const auto url = NSURL::URLWithString("http://h/p?b=2&a=%E4%B8%AD&flag&empty=&b=3&plus=a+b&&eq=x%3Dy");
    const std::vector<NSURLQueryItem> expected = {
        {"b", "2"}, {"a", "\xE4\xB8\xAD"}, {"flag", ""}, {"empty", ""}, {"b", "3"}, {"plus", "a+b"}, {"eq", "x=y"},
    };
    EXPECT_EQ(url->queryItems(), expected);
    EXPECT_TRUE(NSURL::URLWithString("http://h/p")->queryItems().empty());
}

TEST(NSURL, ResolvesRelativeReferences) {
    // RFC 3986 section 5.4 examples.
    const auto base = *NSURL::URLWithString("http://a/b/c/d;p?q");
    // A relative path replaces the last segment of the base, here "d;p". Extra ".." steps stop at
    // the root, so "../../../g" gives "/g". In "g;x=1/../y" the ".." removes the whole segment
    // "g;x=1". An empty reference is valid here and gives the base itself.
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},         {"./g", "http://a/b/c/g"},      {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},            {"//g", "http://g"},             {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},     {"#s", "http://a/b/c/d;p?q#s"}, {"", "http://a/b/c/d;p?q"},
        {"..", "http://a/b/"},           {"../g", "http://a/b/g"},        {"../..", "http://a/"},
        {"../../../g", "http://a/g"},    {"/./g", "http://a/g"},          {"g;x=1/../y", "http://a/b/c/y"},
        {"https://other/x", "https://other/x"},
    };
    for (const auto& [reference, expected] : cases) {
        const auto resolved = NSURL::URLWithString(reference, base);
        ASSERT_TRUE(resolved) << "[" << reference << "]";
        EXPECT_EQ(resolved->absoluteString(), expected) << reference;
    }
    // A base does not make up for bad syntax: the unescaped space is still refused.
    EXPECT_FALSE(NSURL::URLWithString("a b", base));
}

TEST(NSURL, AppendingPathComponents) {
    const auto base = *NSURL::URLWithString("http://h/api?x=1");
    // The component goes at the end of the path, in front of the query, which is kept.
    EXPECT_EQ(base.URLByAppendingPathComponent("users").absoluteString(), "http://h/api/users?x=1");
    EXPECT_EQ(NSURL::URLWithString("http://h")->URLByAppendingPathComponent("a b").absoluteString(),
              "http://h/a%20b");
    // The slash that ends the base and the one that starts the component merge into one, while the
    // slash inside the component still separates segments.
    EXPECT_EQ(NSURL::URLWithString("http://h/dir/")->URLByAppendingPathComponent("/x/y.png").absoluteString(),
              "http://h/dir/x/y.png");
    const auto cjk = NSURL::URLWithString("http://h")->URLByAppendingPathComponent("\xE4\xB8\xAD");
    EXPECT_EQ(cjk.absoluteString(), "http://h/%E4%B8%AD");
    EXPECT_EQ(cjk.path(), "/\xE4\xB8\xAD");
}

}  // namespace
