#pragma once
// A label that finds links (or phone numbers, by a pattern) in its text,
// draws them with the link attributes (the pressed one with the active-link
// attributes while a finger is on it) and tells its delegate which one was
// tapped. Set the text with setText() of this class; the label then takes
// touches. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/NSRange.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UILabel.h"

class AttributedLabel;
class NSRegularExpression;

// Both optional.
class AttributedLabelDelegate {
public:
    virtual ~AttributedLabelDelegate() = default;
    virtual void attributedLabelDidSelectLinkWithURL(AttributedLabel& /*label*/, const std::string& /*url*/) {}
    virtual void attributedLabelDidSelectLinkWithPhoneNumber(AttributedLabel& /*label*/,
                                                             const std::string& /*phoneNumber*/) {}
};

class AttributedLabel : public UILabel {
public:
    // Text-checking types (the platform's bits).
    static constexpr std::uint64_t kTextCheckingTypeLink = 1ULL << 5;
    static constexpr std::uint64_t kTextCheckingTypePhoneNumber = 1ULL << 11;

    // One found link: its range in UTF-16 units and what it names (the URL,
    // or the phone number as written).
    struct Link {
        NSRange range;
        std::string target;
        bool isPhoneNumber = false;
    };

    explicit AttributedLabel(const CGRect& frame = CGRect());
    ~AttributedLabel() override;

    std::uint64_t enabledTextCheckingTypes() const { return types_; }
    virtual void setEnabledTextCheckingTypes(std::uint64_t types);
    // The pattern phone numbers are found by; none finds none.
    const Ref<NSRegularExpression>& phoneNumberPattern() const { return phonePattern_; }
    void setPhoneNumberPattern(Ref<NSRegularExpression> pattern) { phonePattern_ = std::move(pattern); }

    const NSTextAttributes& linkAttributes() const { return linkAttributes_; }
    void setLinkAttributes(NSTextAttributes attributes);
    const NSTextAttributes& activeLinkAttributes() const { return activeLinkAttributes_; }
    void setActiveLinkAttributes(NSTextAttributes attributes) { activeLinkAttributes_ = std::move(attributes); }
    // Line spacing and line-height multiple of the text's paragraphs.
    void setLineSpacing(CGFloat spacing) { lineSpacing_ = spacing; }
    void setLineHeightMultiple(CGFloat multiple) { lineHeightMultiple_ = multiple; }

    void setDelegate(Weak<AttributedLabelDelegate> delegate) { delegate_ = std::move(delegate); }
    Ref<AttributedLabelDelegate> delegate() const { return delegate_.lock(); }

    // Sets the text and finds its links.
    void setText(const std::string& text);
    const std::vector<Link>& links() const { return links_; }
    // The link under a point of the label, if any.
    std::optional<Link> linkAtPoint(CGPoint point) const;
    // The link drawn pressed now, if any.
    const std::optional<Link>& activeLink() const { return activeLink_; }

    void touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

private:
    void detectLinks();
    void applyAttributes();

    std::uint64_t types_ = kTextCheckingTypeLink;
    Ref<NSRegularExpression> phonePattern_;
    NSTextAttributes linkAttributes_;
    NSTextAttributes activeLinkAttributes_;
    CGFloat lineSpacing_ = 0;
    CGFloat lineHeightMultiple_ = 0;
    Weak<AttributedLabelDelegate> delegate_;
    std::string plainText_;
    std::vector<Link> links_;
    std::optional<Link> activeLink_;
};
