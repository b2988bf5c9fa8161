/*
 * Walks a layer tree from the root view's layer down and gathers two lists: the images found as
 * pattern colours, layer contents or displayed pictures, and the labels' texts cut into runs. One
 * walk object carries the sets that reject repeats and a reference to the result it fills, so both
 * lists keep the order of first meeting. Nothing is drawn or converted here.
 */
#include "render/ShownContent.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>

#include "uikit/CALayer.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace {

// UTF-16 units read from each label.
constexpr std::size_t kShownContentTextLimit = 256;

// The sets only reject repeats; the result goes into content, which must outlive the walk. The
// bare pointers stay valid because each image is also held by a Ref in content.pictures.
struct ShownContentWalk {
    ShownContent& content;
    std::unordered_set<const UIImage*> pictures;
    std::set<std::tuple<std::string, double, bool>> texts;

    void addPicture(const Ref<UIImage>& image) {
        if (image && pictures.insert(image.get()).second) content.pictures.push_back(image);
    }

    void addLabel(const UILabel& label) {
        Ref<NSAttributedString> text = label.attributedText();
        if (!text || text->length() == 0) return;
        // A screen shows a few lines of a long text; its start is enough to
        // load the fonts and the common glyphs.
        const std::size_t shown = std::min<std::size_t>(text->length(), kShownContentTextLimit);
        text->enumerateAttributes({0, shown}, [&](const NSTextAttributes& attributes, NSRange range, bool&) {
            if (attributes.attachment) return;
            // The renderer's default font for runs without one.
            const double size = attributes.font ? attributes.font->pointSize() : 12;
            const bool bold = attributes.font && attributes.font->isBold();
            std::string utf8 = text->attributedSubstringFromRange(range)->string();
            for (char& c : utf8) {
                // Pango starts a new paragraph at a line break; a space keeps the run on one line.
                if (c == '\n' || c == '\r') c = ' ';
            }
            // The set gets a copy of the string, so it is still whole when moved into the result.
            // Runs differing only in colour count as one.
            if (texts.emplace(utf8, size, bold).second) content.texts.push_back({std::move(utf8), size, bold});
        });
    }

    // The order and the skipped subtrees of ViewRenderer::drawLayer.
    void visit(const CALayer& layer, bool root) {
        if ((layer.isHidden() && !root) || layer.opacity() < 0.01) return;
        if (const Ref<UIColor>& background = layer.backgroundColor()) addPicture(background->patternImage());
        addPicture(layer.contents());
        // For a layer without a view both casts give null, leaving just its background and
        // contents.
        UIView* view = layer.owningView();
        if (auto* imageView = dynamic_cast<UIImageView*>(view)) addPicture(imageView->displayedImage());
        if (auto* label = dynamic_cast<UILabel*>(view)) addLabel(*label);
        for (const Ref<CALayer>& sublayer : layer.sublayers()) visit(*sublayer, false);
    }
};

}  // namespace

ShownContent ShownContent::of(const UIView& root) {
    ShownContent content;
    ShownContentWalk walk{content, {}, {}};
    walk.visit(*root.layer(), true);
    return content;
}
