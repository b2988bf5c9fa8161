#pragma once
// A view a collection view hands out again from its reuse pool: cells and
// supplementary views (section headers and footers).
#include <string>

#include "uikit/UICollectionViewLayoutAttributes.h"
#include "uikit/UIView.h"

class UICollectionReusableView : public UIView {
public:
    explicit UICollectionReusableView(const CGRect& frame = CGRect());
    ~UICollectionReusableView() override;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Set by the collection view when it makes a registered view.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    // Called when the collection view hands the view out again.
    virtual void prepareForReuse() {}
    // Takes the frame, alpha, visibility and transform of the attributes.
    virtual void applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes);

private:
    std::string reuseIdentifier_;
};
