#pragma once
// In-memory conversion of voice clips: recorded 8 kHz PCM (a CAF or WAV file
// image, or bare samples) to an AMR-NB file image at 12.2 kbit/s, and an
// AMR-NB file image (or a 3GP/MP4 file holding one) to a 16-bit mono WAV.
// Outside bytes: every length is checked, unknown layouts give nothing.
#include <cstdint>
#include <optional>

#include "core/Bytes.h"

class AudioAmrConverter {
public:
    static constexpr std::size_t kWavHeaderBytes = 48;

    // Channels 1 or 2, 8 or 16 bits; nothing for other layouts, for a
    // CAF/WAV image without sample data, or when no whole 20-ms frame is there.
    static std::optional<Bytes> pcmToAmr(const Bytes& source, int channels = 1, int bitsPerSample = 16);
    // Every frame is read by its own header byte (speech, comfort noise, no
    // data); a reserved type or a cut frame ends the clip. Nothing when the
    // first frame is not whole or the input is not AMR-NB.
    static std::optional<Bytes> amrToWav(const Bytes& source);
    // The 48-byte header this converter writes for `frames` 20-ms frames.
    static Bytes wavHeader(std::uint32_t frames);
};
