#pragma once
// What the stand-in microphone hears: a stream of 8000 Hz mono samples.
// Tests and the simulator choose it through AudioSession.
#include <cstddef>
#include <cstdint>
#include <vector>

class AudioSource {
public:
    static constexpr int kSampleRate = 8000;

    virtual ~AudioSource() = default;
    // The next `count` samples; silence once the source has nothing more.
    virtual std::vector<std::int16_t> read(std::size_t count) = 0;
};
