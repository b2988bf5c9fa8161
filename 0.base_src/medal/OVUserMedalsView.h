#pragma once
// A user's medal icons in a row (14-point icons, 2 points apart), loaded
// from the medal catalogue; a tap opens the page that explains medals.
#include <cstdint>
#include <vector>

#include "base/OVView.h"
#include "core/ValueFwd.h"

class UIImageView;
class UINavigationController;

class OVUserMedalsView : public OVView {
public:
    static constexpr CGFloat kIconSize = 14;
    static constexpr CGFloat kIconGap = 2;
    static constexpr const char* kIdentificationPath = "/public/identification.html";

    explicit OVUserMedalsView(const CGRect& frame = CGRect());

    // The medal ids of a reply's "medal" member (numbers or numeric texts).
    static std::vector<std::int64_t> medalIdsOf(const Value& medals);
    // Keeps the ids and rebuilds the row.
    void showMedals(const std::vector<std::int64_t>& medalIds);
    void showMedals(const Value& medals) { showMedals(medalIdsOf(medals)); }
    const std::vector<std::int64_t>& medalsData() const { return medalsData_; }
    Ref<UIView> clickView() const { return clickView_; }
    const std::vector<Ref<UIImageView>>& iconViews() const { return iconViews_; }

    void displayMedals();
    void selfClicked();
    // The medal explanation page of the maker's web host.
    static std::string identificationUrl();
    static Ref<UINavigationController> getCurrentNavC();

protected:
    void didInit() override;

private:
    std::vector<std::int64_t> medalsData_;
    Ref<UIView> clickView_;
    std::vector<Ref<UIImageView>> iconViews_;
};
