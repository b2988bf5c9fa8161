#pragma once
// Streaming conversion between files, one 20-ms frame at a time: a 16-bit
// mono PCM WAV to AMR-NB, and AMR-NB to WAV. The result is the number of
// frames; 0 is a failure, with a message text when a buffer is given.
//
// A live conversion reads a WAV file that a recorder still writes: while its
// own switch is on, a short read waits for the recorder instead of ending.
// Every conversion has its own switch, so the stop of one recording never
// ends or prolongs another one's conversion.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

class AudioFileConverter {
public:
    static constexpr std::size_t kMessageBytes = 100;
    using LiveSwitch = std::shared_ptr<std::atomic<bool>>;

    static LiveSwitch makeLiveSwitch() { return std::make_shared<std::atomic<bool>>(true); }

    static int wavToAmr(const std::string& wavPath, const std::string& amrPath, char* message = nullptr,
                        const LiveSwitch& live = nullptr);
    static int amrToWav(const std::string& amrPath, const std::string& wavPath, char* message = nullptr);
};
