// Pictures as users feel them: a 2000 x 2000 photo (quality 85, made here by
// the reference encoder) decoded by our decoder into the BMP bytes a picture
// stores, against the reference decoder giving 32-bit pixels in the same
// run, in 4:2:0, 4:4:4 and grey; and a 2000 x 2000 24-bit bitmap repainted at
// 700 x 700, against StretchDIBits of already decoded pixels.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "bench/BenchMain.h"
#include "graphics/Dibmap.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "platform/JpegDecoder.h"

namespace {

constexpr int kPhotoSize = 2000;
constexpr int kQuality = 85;
constexpr int kRepaintSize = 700;

// The values 0, 1 and 2 index the array in Photo() and arrive as benchmark arguments, so their
// order must match that array, the registered ranges and the labels.
enum class Sampling { k420, k444, kGrey };

// Smooth shading with edges and a little grain, as a CT key image or a photo has.
unsigned char Level(int x, int y, int channel) {
  // Shade runs from 38 to 218, the edge adds or takes 20 and the grain adds -8 to 7, so the sum
  // stays within 10 to 245 and the clamp below acts only if these constants change. The channel
  // shifts the phase, which makes the colours differ.
  const double shade = 128 + 90 * std::sin(x * 0.011 + channel) * std::cos(y * 0.007 - channel);
  const double edge = ((x / 250 + y / 250) % 2 == 0) ? 20 : -20;
  // Unsigned arithmetic wraps by definition, and the shift keeps the top four bits, 0 to 15.
  // Nothing here is random, so each run encodes the same picture.
  const unsigned grain = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u ^ unsigned(channel) * 97u) >> 28;
  const double v = shade + edge + double(grain) - 8;
  return (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v);
}

std::vector<unsigned char> Encode(Sampling sampling) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates the output itself and enlarges it as
  // needed; the caller must free it.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  const int components = sampling == Sampling::kGrey ? 1 : 3;
  cinfo.image_width = kPhotoSize;
  cinfo.image_height = kPhotoSize;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. For RGB input they give luma
  // factors of 2 x 2 against 1 x 1 for chroma, which is 4:2:0; 4:4:4 therefore lowers the luma
  // factors afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kQuality, TRUE);
  if (sampling == Sampling::k444) cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(kPhotoSize) * size_t(components));
  for (int y = 0; y < kPhotoSize; ++y) {
    for (int x = 0; x < kPhotoSize; ++x)
      for (int c = 0; c < components; ++c) row[size_t(x) * size_t(components) + size_t(c)] = Level(x, y, c);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Finishing flushes the last bytes and sets the final buffer and size, so the copy has to wait
  // for it. Destroying the compressor leaves the buffer allocated.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<unsigned char> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// The first call encodes all three photos, and later calls reuse them. Both decoder benchmarks
// call it before their loops, which keeps encoding out of the timing.
const std::vector<unsigned char>& Photo(Sampling sampling) {
  static const std::vector<unsigned char> photos[] = {Encode(Sampling::k420), Encode(Sampling::k444),
                                                      Encode(Sampling::kGrey)};
  return photos[int(sampling)];
}

void BM_DecodeMemory(benchmark::State& state) {
  const std::vector<unsigned char>& photo = Photo(Sampling(state.range(0)));
  for (auto _ : state) {
    CJpegDecoder decoder;
    if (decoder.Decode(photo.data(), photo.size()) != 0) state.SkipWithError("the photo did not decode");
    benchmark::DoNotOptimize(decoder.FileImage().data());
  }
  state.SetLabel(state.range(0) == 0 ? "4:2:0" : state.range(0) == 1 ? "4:4:4" : "grey");
}

void BM_ReferenceDecoder(benchmark::State& state) {
  const std::vector<unsigned char>& photo = Photo(Sampling(state.range(0)));
  // Allocated once, 16,000,000 bytes, so the timed loop reuses the same memory.
  std::vector<unsigned char> pixels(size_t(kPhotoSize) * kPhotoSize * 4);
  for (auto _ : state) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, photo.data(), static_cast<unsigned long>(photo.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header resets the output format to its default, so this must come after it and
    // before decompression starts. Grey photos also come out at four bytes a pixel, as the row
    // offset below requires.
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    // Each read advances output_scanline, which both ends the loop and places the next row: row 3
    // starts at byte 24,000.
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = pixels.data() + size_t(cinfo.output_scanline) * kPhotoSize * 4;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetLabel(state.range(0) == 0 ? "4:2:0" : state.range(0) == 1 ? "4:4:4" : "grey");
}

// Packs each pixel as 0xFFRRGGBB: levels 200, 100 and 50 give 0xFFC86432.
CDib LargeBitmap() {
  CDib dib(kPhotoSize, kPhotoSize);
  uint32_t* pixels = dib.MutablePixels();
  for (int y = 0; y < kPhotoSize; ++y)
    for (int x = 0; x < kPhotoSize; ++x)
      pixels[size_t(y) * kPhotoSize + size_t(x)] =
          0xFF000000u | uint32_t(Level(x, y, 0)) << 16 | uint32_t(Level(x, y, 1)) << 8 | Level(x, y, 2);
  dib.SetBitCount(24);
  return dib;
}

void BM_DibmapRepaint(benchmark::State& state) {
  CDibmap dib;
  dib.SetFileImage(LargeBitmap().WriteBmp());
  CImageDC dc(kRepaintSize, kRepaintSize);
  dib.DrawStretched(dc, 0, 0, kRepaintSize, kRepaintSize);  // the first paint decodes
  for (auto _ : state) benchmark::DoNotOptimize(dib.DrawStretched(dc, 0, 0, kRepaintSize, kRepaintSize));
}

void BM_StretchDIBitsOfDecodedPixels(benchmark::State& state) {
  // Built before the loop, so only the scaling from 2000 to 700 pixels a side is timed.
  const CDib pixels = LargeBitmap();
  CImageDC dc(kRepaintSize, kRepaintSize);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        dc.StretchDIBits(0, 0, kRepaintSize, kRepaintSize, 0, 0, kPhotoSize, kPhotoSize, pixels, SRCCOPY));
}

}  // namespace

// Both ends of the range are included, so each decoder runs with 0, 1 and 2, giving pairs over the
// same photo.
BENCHMARK(BM_DecodeMemory)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDecoder)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DibmapRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchDIBitsOfDecodedPixels)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
