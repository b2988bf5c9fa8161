/*
 * Checks that a class registered with OV_REGISTER_CLASS can be found and created from its name
 * given as text. The probe classes are registered at namespace scope, so the tests look them up
 * without registering them first. Registrations made inside a test are not taken back, so they
 * hold for whatever runs later in the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ClassRegistry.h"

namespace {

class RegistryProbeCell : public NSObject {
public:
    bool initialised = false;

protected:
    // Raised only here, so the flag shows that creation by name ran the didInit hook as well as
    // the constructor.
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

class RegistryProbeOtherCell : public NSObject {};
OV_REGISTER_CLASS(RegistryProbeOtherCell);

TEST(ClassRegistry, LinkedClassesAreListedAndRunTimeRegistrationsTakePrecedence) {
    auto names = ClassRegistry::registeredNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryProbeCell"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryProbeOtherCell"), 1);

    // The name was tied to RegistryProbeOtherCell by the macro; from here on it makes a
    // RegistryProbeCell, which the typed createAs below confirms.
    ClassRegistry::registerClass("RegistryProbeOtherCell", &classRegistryMake<RegistryProbeCell>);
    EXPECT_TRUE(ClassRegistry::createAs<RegistryProbeCell>("RegistryProbeOtherCell"));
    names = ClassRegistry::registeredNames();
    // The override replaces the entry: a count of 2 would mean the linked and the run-time
    // registration were both listed.
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryProbeOtherCell"), 1);

    ClassRegistry::registerClass("RegistryProbeRunTimeOnly", &classRegistryMake<RegistryProbeOtherCell>);
    EXPECT_TRUE(ClassRegistry::hasClass("RegistryProbeRunTimeOnly"));
    EXPECT_TRUE(ClassRegistry::createAs<RegistryProbeOtherCell>("RegistryProbeRunTimeOnly"));
}

TEST(ClassRegistry, UnknownNameGivesNull) {
    EXPECT_EQ(ClassRegistry::create("NoSuchClass"), nullptr);
    EXPECT_FALSE(ClassRegistry::hasClass("NoSuchClass"));
}

}  // namespace
