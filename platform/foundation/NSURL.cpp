#include "foundation/NSURL.h"

#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters a URL may hold outside the host (RFC 3986 unreserved, reserved
// without the brackets, and '%' as the start of an escape).
bool isUrlChar(char c) {
    return isAlpha(c) || isDigit(c) || std::string_view("-._~:/?#@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool validEscapes(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])) return false;
        i += 2;
    }
    return true;
}

std::string decodedOrRaw(std::string_view s) {
    auto decoded = str::percentDecode(s);
    return decoded ? *decoded : std::string(s);
}

// RFC 3986 section 5.2.4.
std::string removeDotSegments(std::string_view path) {
    std::string input(path);
    std::string output;
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.erase(0, 3);
        } else if (input.starts_with("./")) {
            input.erase(0, 2);
        } else if (input.starts_with("/./")) {
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../") || input == "/..") {
            input = input == "/.." ? "/" : input.substr(3);
            const auto slash = output.rfind('/');
            output.erase(slash == std::string::npos ? 0 : slash);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            const auto next = input.find('/', input[0] == '/' ? 1 : 0);
            output += input.substr(0, next);
            input.erase(0, next == std::string::npos ? input.size() : next);
        }
    }
    return output;
}

}  // namespace

std::optional<NSURL> NSURL::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    NSURL url;
    std::string_view rest = text;

    // Scheme: letters first, then letters, digits, + - . up to a ':' that
    // comes before any '/', '?' or '#'.
    const auto colon = rest.find(':');
    if (colon != std::string_view::npos && colon > 0 && isAlpha(rest[0]) &&
        rest.substr(0, colon).find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") ==
            std::string_view::npos) {
        url.scheme_ = rest.substr(0, colon);
        rest.remove_prefix(colon + 1);
    }

    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.hasFragment_ = true;
        url.fragment_ = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        url.hasQuery_ = true;
        url.query_ = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }

    if (rest.starts_with("//")) {
        url.hasAuthority_ = true;
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);

        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            const std::string_view userinfo = authority.substr(0, at);
            authority.remove_prefix(at + 1);
            url.hasUser_ = true;
            const auto split = userinfo.find(':');
            url.user_ = userinfo.substr(0, split);
            if (split != std::string_view::npos) {
                url.hasPassword_ = true;
                url.password_ = userinfo.substr(split + 1);
            }
            if (url.user_.find_first_of("@[]") != std::string::npos ||
                url.password_.find_first_of("@[]") != std::string::npos)
                return std::nullopt;
        }
        std::string_view portText;
        if (authority.starts_with('[')) {
            const auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view inside = authority.substr(1, close - 1);
            if (inside.empty() || inside.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
                return std::nullopt;
            url.host_ = authority.substr(0, close + 1);
            const std::string_view after = authority.substr(close + 1);
            if (!after.empty() && after[0] != ':') return std::nullopt;
            if (!after.empty()) portText = after.substr(1);
        } else {
            const auto portColon = authority.rfind(':');
            url.host_ = authority.substr(0, portColon);
            if (portColon != std::string_view::npos) portText = authority.substr(portColon + 1);
            if (url.host_.find_first_of(":[]") != std::string::npos) return std::nullopt;
        }
        if (!portText.empty()) {
            const auto port = str::wholeNumber<std::uint16_t>(portText);
            if (!port) return std::nullopt;
            url.port_ = *port;
        }
    }
    url.path_ = rest;

    // Everything but the host must be plain URL characters with valid escapes.
    for (const std::string* part : {&url.user_, &url.password_, &url.path_, &url.query_, &url.fragment_}) {
        for (const char c : *part) {
            if (!isUrlChar(c)) return std::nullopt;
        }
        if (!validEscapes(*part)) return std::nullopt;
    }
    if (url.fragment_.find('#') != std::string::npos) return std::nullopt;
    if (!url.host_.starts_with('[')) {
        for (const char c : url.host_) {
            if (!isUrlChar(c) || c == '/' || c == '?' || c == '#' || c == '@') return std::nullopt;
        }
        if (!validEscapes(url.host_)) return std::nullopt;
    }
    return url;
}

std::optional<NSURL> NSURL::URLWithString(std::string_view text) { return parse(text); }

std::optional<NSURL> NSURL::URLWithString(std::string_view text, const NSURL& base) {
    // An empty reference is the base itself (without its fragment).
    auto reference = text.empty() ? std::optional<NSURL>(NSURL()) : parse(text);
    if (!reference) return std::nullopt;
    if (!reference->scheme_.empty()) {
        reference->path_ = removeDotSegments(reference->path_);
        return reference;
    }
    NSURL target = *reference;
    target.scheme_ = base.scheme_;
    if (reference->hasAuthority_) {
        target.path_ = removeDotSegments(reference->path_);
        return target;
    }
    target.hasAuthority_ = base.hasAuthority_;
    target.hasUser_ = base.hasUser_;
    target.hasPassword_ = base.hasPassword_;
    target.user_ = base.user_;
    target.password_ = base.password_;
    target.host_ = base.host_;
    target.port_ = base.port_;
    if (reference->path_.empty()) {
        target.path_ = base.path_;
        if (!reference->hasQuery_) {
            target.hasQuery_ = base.hasQuery_;
            target.query_ = base.query_;
        }
    } else if (reference->path_.starts_with('/')) {
        target.path_ = removeDotSegments(reference->path_);
    } else {
        std::string merged;
        if (base.hasAuthority_ && base.path_.empty()) {
            merged = "/" + reference->path_;
        } else {
            const auto slash = base.path_.rfind('/');
            merged = (slash == std::string::npos ? std::string() : base.path_.substr(0, slash + 1)) + reference->path_;
        }
        target.path_ = removeDotSegments(merged);
    }
    return target;
}

std::string NSURL::path() const {
    std::string decoded = decodedOrRaw(path_);
    // Like the platform, the path has no trailing slash except for the root.
    if (decoded.size() > 1 && decoded.back() == '/') decoded.pop_back();
    return decoded;
}

std::vector<NSURLQueryItem> NSURL::queryItems() const {
    std::vector<NSURLQueryItem> items;
    if (!hasQuery_) return items;
    for (const auto& pair : str::components(query_, "&")) {
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        NSURLQueryItem item;
        item.name = decodedOrRaw(std::string_view(pair).substr(0, equals));
        if (equals != std::string::npos) item.value = decodedOrRaw(std::string_view(pair).substr(equals + 1));
        items.push_back(std::move(item));
    }
    return items;
}

std::string NSURL::absoluteString() const {
    std::string out;
    if (!scheme_.empty()) out += scheme_ + ":";
    if (hasAuthority_) {
        out += "//";
        if (hasUser_) {
            out += user_;
            if (hasPassword_) out += ":" + password_;
            out += "@";
        }
        out += host_;
        if (port_) out += ":" + std::to_string(*port_);
    }
    out += path_;
    if (hasQuery_) out += "?" + query_;
    if (hasFragment_) out += "#" + fragment_;
    return out;
}

NSURL NSURL::URLByAppendingPathComponent(std::string_view component) const {
    NSURL url = *this;
    if (url.path_.empty() || url.path_.back() != '/') url.path_ += '/';
    std::string_view piece = component;
    if (url.path_.back() == '/' && piece.starts_with('/')) piece.remove_prefix(1);
    url.path_ += str::percentEncode(piece, "!$&'()*+,;=:@/");
    return url;
}
