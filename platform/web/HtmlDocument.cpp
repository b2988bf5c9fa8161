/*
 * Parses HTML with Gumbo and copies the result into a tree of HtmlNode, so that Gumbo's output can
 * be freed before parse() returns. Depth is limited twice: start tags are dropped from the source
 * before parsing, and the copy reduces what still lies too deep to plain texts. Parents own their
 * children, and each child has a raw pointer back that must be set when a node is added. The
 * lookups share one search in document order and return pointers into the tree, valid only while
 * that node exists.
 */
#include "web/HtmlDocument.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace {

// A no-break space is not among these, so collapsing leaves it in the text.
bool htmlIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The cast matters: bytes above 127 may be negative as char, which isalnum does not allow.
bool htmlIsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }

std::string htmlLowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The parser's time grows with the square of the nesting depth, so a page of
// nothing but opening tags could hold the main thread for minutes. Before
// parsing, start tags that would nest deeper than the limit are dropped
// (their texts stay). The count is an estimate: elements that the parser
// closes by itself (void elements, list items, paragraphs, cells) do not count.
std::string htmlLimitNesting(std::string_view html, int limit) {
    // Tags listed here are also never dropped, even at the limit.
    static const std::set<std::string> uncounted = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track",
        "wbr", "p", "li", "dt", "dd", "option", "td", "th", "tr", "tbody", "thead", "tfoot", "html", "head", "body"};
    static const std::set<std::string> rawText = {"script", "style", "textarea", "title", "xmp", "plaintext"};
    std::string out;
    out.reserve(html.size());
    int depth = 0;
    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t open = html.find('<', i);
        if (open == std::string_view::npos) {
            out.append(html.substr(i));
            break;
        }
        out.append(html.substr(i, open - i));
        // Comments are copied whole, so tags inside them do not change the depth. One that is
        // never closed runs to the end of the input.
        if (html.compare(open, 4, "<!--") == 0) {
            std::size_t close = html.find("-->", open + 4);
            std::size_t end = close == std::string_view::npos ? html.size() : close + 3;
            out.append(html.substr(open, end - open));
            i = end;
            continue;
        }
        bool closing = open + 1 < html.size() && html[open + 1] == '/';
        std::size_t nameStart = open + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && htmlIsNameChar(html[nameEnd])) ++nameEnd;
        // No name follows, as in "a < b" or a doctype: only the '<' is copied and the scan goes on
        // right after it.
        if (nameEnd == nameStart) {
            out += '<';
            i = open + 1;
            continue;
        }
        // The tag ends at the first '>' outside quotes.
        std::size_t end = nameEnd;
        // Remembers which quote is open, so the '>' in title="a > b" does not end the tag.
        char quote = 0;
        for (; end < html.size(); ++end) {
            char c = html[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        end = end < html.size() ? end + 1 : html.size();
        std::string name = htmlLowered(html.substr(nameStart, nameEnd - nameStart));
        std::string_view tag = html.substr(open, end - open);
        if (closing) {
            // Stray end tags must not take the depth below 0, or later start tags would get more
            // room than the limit allows.
            if (!uncounted.count(name) && depth > 0) --depth;
            out.append(tag);
            i = end;
            continue;
        }
        bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
        if (rawText.count(name)) {
            // Copied whole up to its end tag: what is inside is not markup.
            std::size_t stop = html.size();
            // Other end tags, such as a "</b>" in a script's string, are passed over. The copy
            // stops before the matching end tag, which the main loop then handles; without one,
            // the rest of the input is copied.
            for (std::size_t at = html.find("</", end); at != std::string_view::npos; at = html.find("</", at + 2)) {
                if (htmlLowered(html.substr(at + 2, name.size())) == name) {
                    stop = at;
                    break;
                }
            }
            out.append(html.substr(open, stop - open));
            i = stop;
            continue;
        }
        if (!selfClosing && !uncounted.count(name)) {
            // With a limit of 2, three opening divs around "x" keep two start tags and the text;
            // the next closing div brings the depth back to 1.
            if (depth >= limit) {
                i = end;  // dropped
                continue;
            }
            ++depth;
        }
        out.append(tag);
        i = end;
    }
    return out;
}

void htmlAppendTexts(const GumboNode* node, HtmlNode& into) {
    // Below the depth limit only the texts stay, appended to `into`; an explicit
    // stack keeps this flat however deep the input nests.
    std::vector<const GumboNode*> stack{node};
    while (!stack.empty()) {
        const GumboNode* current = stack.back();
        stack.pop_back();
        if (current->type == GUMBO_NODE_TEXT || current->type == GUMBO_NODE_WHITESPACE ||
            current->type == GUMBO_NODE_CDATA) {
            auto text = std::make_unique<HtmlNode>();
            text->kind = HtmlNode::Kind::Text;
            text->text = current->v.text.text;
            text->parent = &into;
            into.children.push_back(std::move(text));
        } else if (current->type == GUMBO_NODE_ELEMENT || current->type == GUMBO_NODE_TEMPLATE) {
            const GumboVector& children = current->v.element.children;
            // Pushed last to first, so the first child is popped next and the texts keep their
            // order.
            for (unsigned i = children.length; i > 0; --i) {
                stack.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
            }
        }
    }
}

// Known elements get Gumbo's standard name; others, such as custom elements, have theirs read from
// the source text.
std::string htmlTagName(const GumboNode* node) {
    const GumboElement& element = node->v.element;
    std::string name;
    if (element.tag != GUMBO_TAG_UNKNOWN) {
        name = gumbo_normalized_tagname(element.tag);
    } else {
        // A copy, because the call below narrows the piece in place from the whole tag to its
        // name.
        GumboStringPiece piece = element.original_tag;
        gumbo_tag_from_original_text(&piece);
        name.assign(piece.data ? piece.data : "", piece.data ? piece.length : 0);
    }
    // A name read from the source keeps the case it was written in, while the rest of the code
    // compares lower-case names.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Copies the children of node into `into`, recursing for elements. node must be an element or
// template, since the element part of Gumbo's union is read without a check.
void htmlConvert(const GumboNode* node, HtmlNode& into, int depth) {
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        switch (child->type) {
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                // This second limit acts on the real tree, since the count made on the source is
                // only an estimate. It also bounds this recursion and those that later walk the
                // tree.
                if (depth >= kHtmlMaximumDepth) {
                    htmlAppendTexts(child, into);
                    break;
                }
                auto element = std::make_unique<HtmlNode>();
                element->tag = htmlTagName(child);
                const GumboVector& attributes = child->v.element.attributes;
                for (unsigned a = 0; a < attributes.length; ++a) {
                    const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[a]);
                    element->attributes.emplace_back(attribute->name, attribute->value);
                }
                element->parent = &into;
                htmlConvert(child, *element, depth + 1);
                // Moving the pointer leaves the node itself in place, so the parent pointers its
                // children took during the recursion stay right.
                into.children.push_back(std::move(element));
                break;
            }
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA: {
                auto text = std::make_unique<HtmlNode>();
                text->kind = HtmlNode::Kind::Text;
                text->text = child->v.text.text;
                text->parent = &into;
                into.children.push_back(std::move(text));
                break;
            }
            default:
                break;  // comments, the document node
        }
    }
}

// Visits nodes parent first and in document order, and stops at the first one for which visit
// returns true. A visit that always returns false therefore sees the whole tree, which scripts()
// uses.
template <typename Node, typename Visit>
Node* htmlFindFirst(Node& node, const Visit& visit) {
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* current = stack.back();
        stack.pop_back();
        if (visit(*current)) return current;
        for (auto it = current->children.rbegin(); it != current->children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

}  // namespace

// The comparison is case-sensitive and the first match wins. Null means the attribute is absent;
// one that is present but empty gives an empty string, so callers often test for both.
std::optional<std::string> HtmlNode::attribute(std::string_view name) const {
    for (const auto& [key, value] : attributes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// Joins the texts below this node as they stand: nothing is collapsed, and nothing is put between
// elements, so "a<br>b" gives "ab".
std::string HtmlNode::textContent() const {
    if (kind == Kind::Text) return text;
    std::string out;
    std::vector<const HtmlNode*> stack{this};
    while (!stack.empty()) {
        const HtmlNode* current = stack.back();
        stack.pop_back();
        if (current->kind == Kind::Text) out += current->text;
        for (auto it = current->children.rbegin(); it != current->children.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

void HtmlNode::setTextContent(std::string value) {
    if (kind == Kind::Text) {
        text = std::move(value);
        return;
    }
    // Destroys the old subtree, so pointers to nodes in it must not be used afterwards.
    children.clear();
    auto node = std::make_unique<HtmlNode>();
    node->kind = Kind::Text;
    node->text = std::move(value);
    node->parent = this;
    children.push_back(std::move(node));
}

std::unique_ptr<HtmlDocument> HtmlDocument::parse(std::string_view html) {
    std::unique_ptr<HtmlDocument> document(new HtmlDocument());
    document->root_ = std::make_unique<HtmlNode>();
    document->root_->tag = "#document";
    // Gumbo's nodes point into this buffer, for instance for original tags, so it must outlive the
    // output.
    std::string limited = htmlLimitNesting(html, kHtmlMaximumDepth);
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, limited.data(), limited.size());
    // If parsing gives no result, the document still has its "#document" root, so lookups find
    // nothing instead of failing.
    if (output) {
        if (output->root && output->root->type == GUMBO_NODE_ELEMENT) {
            auto element = std::make_unique<HtmlNode>();
            element->tag = htmlTagName(output->root);
            element->parent = document->root_.get();
            htmlConvert(output->root, *element, 1);
            document->root_->children.push_back(std::move(element));
        }
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    return document;
}

// The cast only shares the search with the other overload, which changes nothing in the tree.
const HtmlNode* HtmlDocument::body() const { return const_cast<HtmlDocument*>(this)->body(); }

HtmlNode* HtmlDocument::body() {
    return htmlFindFirst(*root_, [](const HtmlNode& node) { return node.isElement("body"); });
}

std::string HtmlDocument::title() const {
    const HtmlNode* title = htmlFindFirst(*root_, [](const HtmlNode& node) { return node.isElement("title"); });
    return title ? htmlCollapseWhitespace(title->textContent()) : std::string();
}

void HtmlDocument::setTitle(std::string value) {
    HtmlNode* title = htmlFindFirst(*root_, [](HtmlNode& node) { return node.isElement("title"); });
    if (!title) {
        HtmlNode* head = htmlFindFirst(*root_, [](HtmlNode& node) { return node.isElement("head"); });
        // Without a head the new title goes directly under the root, where title() finds it as
        // well.
        HtmlNode* parent = head ? head : root_.get();
        auto node = std::make_unique<HtmlNode>();
        node->tag = "title";
        node->parent = parent;
        // Taken before the move below, which leaves `node` empty.
        title = node.get();
        parent->children.push_back(std::move(node));
    }
    title->setTextContent(std::move(value));
}

HtmlNode* HtmlDocument::elementById(std::string_view id) {
    // Without this an empty id would match an element whose id attribute is empty.
    if (id.empty()) return nullptr;
    return htmlFindFirst(*root_, [&](const HtmlNode& node) {
        if (node.kind != HtmlNode::Kind::Element) return false;
        auto value = node.attribute("id");
        return value && *value == id;
    });
}

const HtmlNode* HtmlDocument::elementById(std::string_view id) const {
    return const_cast<HtmlDocument*>(this)->elementById(id);
}

std::vector<HtmlScript> HtmlDocument::scripts() const {
    std::vector<HtmlScript> found;
    htmlFindFirst(*root_, [&](const HtmlNode& node) {
        if (!node.isElement("script")) return false;
        std::string type = node.attribute("type").value_or("");
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // No type counts as JavaScript; others, such as "module" or JSON data, are left out.
        if (!type.empty() && type != "text/javascript" && type != "application/javascript") return false;
        HtmlScript script;
        script.source = node.attribute("src").value_or("");
        // A script with an address gets no code, even if the element holds some.
        if (script.source.empty()) script.code = node.textContent();
        found.push_back(std::move(script));
        return false;
    });
    return found;
}

// Trims both ends and turns each inner run of white space into one space: "  a \n b " gives "a b".
std::string htmlCollapseWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (char c : text) {
        if (htmlIsSpace(c)) {
            // Stays false while nothing has been written, which drops leading white space.
            // Trailing white space sets it, but no character follows to write the space.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}
