/*
 * Checks how SimulatorOptions::parse turns a list of arguments, without a program name, into
 * settings. A good command line gives a filled optional; a refused one gives an empty optional and
 * puts the reason into the error string. The tests go from the defaults over the single options to
 * a table of refusals, each matched by a piece of its message.
 */
#include <gtest/gtest.h>

#include "device/audio/WavFile.h"
#include "simulator/SimulatorOptions.h"
#include "support/TestEnvironment.h"

using namespace simulator;

TEST(SimulatorOptionsTest, DefaultsAreThePhoneScreenOnTheRealClock) {
    std::string error;
    auto options = SimulatorOptions::parse({}, &error);
    // ASSERT, not EXPECT: the lines below dereference the optional, so the test has to stop here
    // when it is empty, and it prints the parser's reason.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->screen.width, 375);
    EXPECT_EQ(options->screen.height, 667);
    EXPECT_EQ(options->scale, 2);
    EXPECT_FALSE(options->virtualTime);
    EXPECT_FALSE(options->fresh);
    EXPECT_EQ(options->outDir, "out");
    // Derived, not stored: without --sandbox it is the folder "sandbox" inside the out folder.
    EXPECT_EQ(options->sandboxRoot(), std::filesystem::path("out") / "sandbox");
    EXPECT_TRUE(options->script.empty());
    EXPECT_TRUE(options->camera);
    EXPECT_EQ(options->cameraAccess, "not-determined");
    EXPECT_EQ(options->photoAccess, "not-determined");
    EXPECT_EQ(options->locationAccess, "not-determined");
    EXPECT_TRUE(options->shareSucceeds);
    EXPECT_TRUE(options->installedApps.empty());
}

TEST(SimulatorOptionsTest, DeviceSettingsAreRead) {
    std::string error;
    auto options = SimulatorOptions::parse({"--no-camera", "--camera-access", "denied", "--photo-access", "restricted",
                                            "--location-access", "restricted", "--share-result", "failure",
                                            "--installed-app", "parlin",
                                            "--installed-app", "zk", "--time-zone", "GMT-03:30"},
                                           &error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_FALSE(options->camera);
    EXPECT_EQ(options->cameraAccess, "denied");
    EXPECT_EQ(options->photoAccess, "restricted");
    EXPECT_EQ(options->locationAccess, "restricted");
    // The word becomes a flag: "failure" gives false, and the default above is true.
    EXPECT_FALSE(options->shareSucceeds);
    // A repeated option adds to the list, in command line order, where a plain setting would hold
    // one value.
    EXPECT_EQ(options->installedApps, (std::vector<std::string>{"parlin", "zk"}));
    EXPECT_EQ(options->timeZone, "GMT-03:30");
    // Both forms of a zone are taken, an offset from GMT and a region name, and the text is kept
    // as given.
    EXPECT_EQ(SimulatorOptions::parse({"--time-zone", "America/New_York"}, &error)->timeZone, "America/New_York");
    EXPECT_EQ(SimulatorOptions::parse({}, &error)->timeZone, "") << "the start-up zone";
}

TEST(SimulatorOptionsTest, EveryOptionIsRead) {
    std::string error;
    auto options = SimulatorOptions::parse({"--script", "-", "--out", "/tmp/o", "--screen", "414x736", "--scale", "1",
                                            "--virtual-time", "--sandbox", "/tmp/s", "--fresh", "--demo", "/tmp/ports.json",
                                            "--photos", "/tmp/p", "--clock-file", "/tmp/device-clock"},
                                           &error);
    ASSERT_TRUE(options.has_value()) << error;
    // A lone dash counts as the value of --script, not as an option.
    EXPECT_EQ(options->script, "-");
    EXPECT_EQ(options->outDir, "/tmp/o");
    // --sandbox replaces the derived folder: with --out /tmp/o the root would otherwise be
    // /tmp/o/sandbox.
    EXPECT_EQ(options->sandboxRoot(), "/tmp/s");
    EXPECT_EQ(options->photos, "/tmp/p");
    EXPECT_EQ(options->screen.width, 414);
    EXPECT_EQ(options->screen.height, 736);
    EXPECT_EQ(options->scale, 1);
    EXPECT_TRUE(options->virtualTime);
    EXPECT_TRUE(options->fresh);
    EXPECT_EQ(options->demoPorts, "/tmp/ports.json");
    EXPECT_EQ(options->sharedClock, "/tmp/device-clock");
    EXPECT_FALSE(options->help);
    // --help parses as a success by itself; it sets a flag and leaves the error path alone.
    EXPECT_TRUE(SimulatorOptions::parse({"--help"}, &error)->help);
}

TEST(SimulatorOptionsTest, MicrophoneHearsAToneNothingOrAFile) {
    std::string error;
    EXPECT_EQ(SimulatorOptions::parse({}, &error)->microphone, "tone");
    EXPECT_EQ(SimulatorOptions::parse({"--microphone", "none"}, &error)->microphone, "none");
    const auto wav = (testenv::sandboxRoot() / "voice.wav").string();
    PcmAudio audio;
    // The file has to be a real recording, since the parser looks at it; 800 equal samples are
    // enough.
    audio.samples.assign(800, 1000);
    ASSERT_TRUE(WavFile::write(wav, audio));
    EXPECT_EQ(SimulatorOptions::parse({"--microphone", wav}, &error)->microphone, wav);
    // A path that does not exist is refused while parsing, so the mistake shows before a run
    // begins.
    EXPECT_FALSE(SimulatorOptions::parse({"--microphone", wav + ".missing"}, &error));
    EXPECT_NE(error.find("--microphone needs tone, none or a 16-bit PCM WAV file"), std::string::npos) << error;
}

TEST(SimulatorOptionsTest, BadCommandLinesAreRefused) {
    // Arguments paired with a piece of the expected message. The --screen rows pin down that both
    // numbers are plain decimal digits to the last character and within limits: no sign, space or
    // trailing letters, no hexadecimal (0x29b would be 667), no size as small as 10x10, and no
    // number too long for an integer. An empty value counts as a missing one.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"script.tour"}, "unknown option script.tour"},
        {{"--script"}, "--script needs a value"},
        {{"--out", ""}, "--out needs a value"},
        {{"--screen", "375"}, "--screen needs"},
        {{"--screen", "375x"}, "--screen needs"},
        {{"--screen", "10x10"}, "--screen needs"},
        {{"--screen", "375x99999"}, "--screen needs"},
        {{"--screen", "375abcx667"}, "--screen needs"},
        {{"--screen", "375x667abc"}, "--screen needs"},
        {{"--screen", "375x 667"}, "--screen needs"},
        {{"--screen", "+375x667"}, "--screen needs"},
        {{"--screen", "375x0x29b"}, "--screen needs"},
        {{"--screen", "375x-99999999999999999999"}, "--screen needs"},
        {{"--screen", "375x99999999999999999999"}, "--screen needs"},
        {{"--scale", "3"}, "--scale needs 1 or 2"},
        {{"--scale", "two"}, "--scale needs 1 or 2"},
        {{"--demo"}, "--demo needs a value"},
        {{"--camera-access", "maybe"}, "--camera-access needs not-determined"},
        {{"--location-access", "always"}, "--location-access needs not-determined"},
        {{"--photo-access"}, "--photo-access needs a value"},
        {{"--share-result", "ok"}, "--share-result needs success or failure"},
        {{"--installed-app"}, "--installed-app needs a value"},
        {{"--time-zone"}, "--time-zone needs a value"},
        {{"--time-zone", "Mars/Olympus"}, "--time-zone needs a time zone name"},
        {{"--clock-file"}, "--clock-file needs a value"},
    };
    for (const auto& [arguments, message] : cases) {
        // A new string for each case, so that a message left from the case before cannot satisfy
        // this one.
        std::string error;
        EXPECT_FALSE(SimulatorOptions::parse(arguments, &error).has_value()) << arguments[0];
        EXPECT_NE(error.find(message), std::string::npos) << arguments[0] << " gave: " << error;
    }
}
