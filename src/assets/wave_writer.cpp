/*
 * Builds a PCM RIFF WAVE file in memory: the RIFF header, a 16-byte fmt chunk, then a data chunk
 * holding the given bytes. MakeRiffWave16 first packs 16-bit samples little-endian and passes them
 * to MakeRiffWave.
 */
#include "assets/wave_writer.h"

#include "assets/byte_writer.h"

namespace vontra {

std::vector<uint8_t> MakeRiffWave(int channels, int sampleRate, int bitsPerSample,
                                  std::span<const uint8_t> sampleData) {
  // Bytes per frame: 16-bit stereo gives 2 * 2 = 4, and 8-bit mono gives 1.
  const uint32_t align = static_cast<uint32_t>(channels * ((bitsPerSample + 7) / 8));
  ByteWriter out(44 + sampleData.size() + 1);
  out.Text("RIFF");
  // Counts everything after this field: "WAVE" (4), the fmt header and body (8 + 16), the data
  // header (8), then the samples.
  out.U32(static_cast<uint32_t>(4 + 8 + 16 + 8 + sampleData.size()));
  out.Text("WAVE");
  out.Text("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(static_cast<uint16_t>(channels));
  out.U32(static_cast<uint32_t>(sampleRate));
  // Byte rate: 44100 Hz with an alignment of 4 gives 176400.
  out.U32(static_cast<uint32_t>(sampleRate) * align);
  out.U16(static_cast<uint16_t>(align));
  out.U16(static_cast<uint16_t>(bitsPerSample));
  out.Text("data");
  out.U32(static_cast<uint32_t>(sampleData.size()));
  out.Bytes(sampleData);
  return out.Take();
}

std::vector<uint8_t> MakeRiffWave16(int channels, int sampleRate,
                                    std::span<const int16_t> samples) {
  ByteWriter bytes(samples.size() * 2);
  for (int16_t s : samples) bytes.I16(s);
  return MakeRiffWave(channels, sampleRate, 16, bytes.Data());
}

}  // namespace vontra
