#pragma once
// Any university's esports circle, titled "%@电竞协会", its members and its
// teams under a paged title bar. A second tap on the selected title
// refreshes that page; moving to the teams ends an open member search.
#include <string>

#include "container/OVMenuDisplayVC.h"

class NSNotification;
class OVGameCircleCorpsVC;
class OVGameCircleMemberVC;

class OVCollegeGamingDetailVC : public OVMenuDisplayVC {
public:
    static constexpr std::int64_t kTeamsIndex = 1;

    // Set by the opener before the view loads.
    std::string universityId;
    std::string schoolName;
    bool defaultSelectCrop = false;
    bool isHaveUniversity = false;

    ~OVCollegeGamingDetailVC() override;

    const Ref<OVGameCircleMemberVC>& member() const { return member_; }
    const Ref<OVGameCircleCorpsVC>& crops() const { return crops_; }

    void viewDidLoad() override;
    void setUpAllViewController();
    void repeatClikc(const NSNotification& notification);
    void singleCilck(const NSNotification& notification);

protected:
    void didInit() override;

private:
    Ref<OVGameCircleMemberVC> member_;
    Ref<OVGameCircleCorpsVC> crops_;
};
