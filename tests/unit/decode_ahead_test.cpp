// Pictures decoded ahead (the loading picture, the menu's backdrop) decode one after another on
// their helpers, never side by side: two at once would take both cores from the thread that
// draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "runtime/engine_pictures.h"
#include "runtime/runtime.h"
#include "runtime/sdl/picture_decoder.h"
#include "tests/unit/engine_fixtures.h"

namespace {

std::atomic<int> running{0}, mostAtOnce{0};

bool SlowDecoder(std::span<const std::uint8_t> bytes, rt::Image& image, std::string& error) {
  const int now = ++running;
  for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const bool decoded = rt::sdl::decodeCompressedPicture(bytes, image, error);
  --running;
  return decoded;
}

// Decodes with the slow decoder and keeps the sizes of the pictures handed to it.
class DecodingBackend final : public rt::Backend {
 public:
  bool open(iWindow, bool) override { return true; }
  void close() override {}
  bool fullScreen() const override { return false; }
  bool active() const override { return true; }
  rt::PictureDecoder pictureDecoder() const override { return &SlowDecoder; }
  int createTexture(const rt::Image& image) override {
    widths.push_back(image.width);
    return static_cast<int>(widths.size());
  }
  void destroyTexture(int) override {}
  void present(const rt::DrawList&) override {}
  std::string saveShot(const std::string&) override { return "not kept"; }
  bool soundAvailable() override { return false; }
  int loadSound(const std::vector<std::uint8_t>&) override { return 0; }
  int loadStream(const std::string&) override { return 0; }
  void freeSound(int) override {}
  void playSound(int, bool) override {}
  void stopSound(int) override {}
  bool soundPlaying(int) const override { return false; }
  void setSoundVolume(int, float) override {}
  rt::BackendCounts liveCounts() const override { return {}; }

  std::vector<int> widths;
};

TEST(DecodeAhead, PicturesDecodedAheadDecodeOneAtATimeAndAllAreHandedOver) {
  auto owned = std::make_unique<DecodingBackend>();
  DecodingBackend& backend = *owned;
  rt::setBackend(std::move(owned));
  std::vector<rt::EnginePicture> pictures;
  for (int width = 1; width <= 3; ++width)
    pictures.emplace_back(enginetest::png(width, 1), "picture " + std::to_string(width));
  for (const rt::EnginePicture& picture : pictures) picture.decodeAhead();
  rt::EnginePicture::decode({&pictures[2], &pictures[0], &pictures[1]});

  EXPECT_EQ(mostAtOnce, 1);
  EXPECT_EQ(backend.widths, (std::vector<int>{3, 1, 2})) << "handed over as the frame asks";
  for (const rt::EnginePicture& picture : pictures) EXPECT_GT(picture.backendRef(), 0);
  for (rt::EnginePicture& picture : pictures) picture.release();
  rt::setBackend(nullptr);
}

}  // namespace
