#pragma once
// A parsed HTML page as a small tree of elements and texts that scripts may
// change (title, texts of elements). Any input gives a document: the parser
// repairs broken markup as browsers do; nesting deeper than
// kHtmlMaximumDepth keeps its texts but not its elements.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr int kHtmlMaximumDepth = 200;

struct HtmlNode {
    enum class Kind { Element, Text };
    Kind kind = Kind::Element;
    std::string tag;  // lower case; empty for texts
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // for texts
    std::vector<std::unique_ptr<HtmlNode>> children;
    HtmlNode* parent = nullptr;

    bool isElement(std::string_view name) const { return kind == Kind::Element && tag == name; }
    std::optional<std::string> attribute(std::string_view name) const;
    // The texts of the node and its descendants, as written.
    std::string textContent() const;
    // Replaces the children with one text.
    void setTextContent(std::string text);
};

struct HtmlScript {
    std::string source;  // the src attribute, empty for inline code
    std::string code;    // inline code
};

class HtmlDocument {
public:
    static std::unique_ptr<HtmlDocument> parse(std::string_view html);

    HtmlNode& root() { return *root_; }
    const HtmlNode& root() const { return *root_; }
    const HtmlNode* body() const;
    HtmlNode* body();

    // The title element's text with runs of white space made one space.
    std::string title() const;
    void setTitle(std::string title);

    HtmlNode* elementById(std::string_view id);
    const HtmlNode* elementById(std::string_view id) const;
    // Scripts in document order (type empty or a script type).
    std::vector<HtmlScript> scripts() const;

private:
    HtmlDocument() = default;
    std::unique_ptr<HtmlNode> root_;
};

// Runs of white space become one space; leading and trailing space go.
std::string htmlCollapseWhitespace(std::string_view text);
