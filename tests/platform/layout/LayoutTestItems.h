#pragma once
// Items for the layout tests: a box with a settable intrinsic size, baseline
// and autoresizing frame, and a wrapping text whose height follows its width.
#include <cmath>
#include <memory>
#include <string>

#include "layout/LayoutItem.h"

class TestItem : public LayoutItem {
public:
    explicit TestItem(std::string name) : name_(std::move(name)) {}

    std::string layoutDescription() const override { return name_; }
    LayoutSize layoutIntrinsicSize() const override { return intrinsic; }
    LayoutRect layoutAutoresizingFrame() const override { return frame; }
    double layoutFirstBaselineOffset() const override { return baseline; }
    double layoutLastBaselineOffset() const override { return baseline; }

    LayoutSize intrinsic{LayoutNoIntrinsicMetric, LayoutNoIntrinsicMetric};
    LayoutRect frame;
    double baseline = -1.0;

private:
    std::string name_;
};

// Text of `characters` glyphs, 10 pt each, on lines 20 pt high.
class WrappingText : public TestItem {
public:
    WrappingText(std::string name, int characters) : TestItem(std::move(name)), characters_(characters) {
        setTranslatesAutoresizingMaskIntoConstraints(false);
        intrinsic = {characters_ * 10.0, 20.0};
    }
    bool layoutHasHeightForWidth() const override { return true; }
    double layoutHeightForWidth(double width) const override {
        ++measurements;
        // The 1e-9 stops rounding just below a whole glyph from losing it, and the max keeps the
        // divisor at 1 or more. 12 characters at width 50 fit 5 per line: 3 lines, 60 pt.
        const int perLine = std::max(1, static_cast<int>(std::floor(width / 10.0 + 1e-9)));
        return 20.0 * std::ceil(static_cast<double>(characters_) / perLine);
    }
    void setCharacters(int characters) {
        characters_ = characters;
        intrinsic = {characters_ * 10.0, 20.0};
        // Assigning the public field notifies nobody, so the change has to be announced here.
        invalidateLayoutMetrics();
    }
    // Mutable because the const measuring method counts its own calls here.
    mutable int measurements = 0;

private:
    int characters_;
};

inline std::shared_ptr<TestItem> makeItem(const std::string& name, bool translates = false) {
    auto item = std::make_shared<TestItem>(name);
    item->setTranslatesAutoresizingMaskIntoConstraints(translates);
    return item;
}
