#include <gtest/gtest.h>

#include "core/ClassRegistry.h"

namespace {

class RegistryProbeCell : public NSObject {
public:
    bool initialised = false;

protected:
    void didInit() override { initialised = true; }
};
OV_REGISTER_CLASS(RegistryProbeCell);

TEST(ClassRegistry, CreatesRegisteredClassesByNameThroughNew) {
    EXPECT_TRUE(ClassRegistry::hasClass("RegistryProbeCell"));
    auto cell = ClassRegistry::createAs<RegistryProbeCell>("RegistryProbeCell");
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->initialised);
    EXPECT_EQ(cell->className(), "RegistryProbeCell");
}

TEST(ClassRegistry, UnknownNameGivesNull) {
    EXPECT_EQ(ClassRegistry::create("NoSuchClass"), nullptr);
    EXPECT_FALSE(ClassRegistry::hasClass("NoSuchClass"));
}

}  // namespace
