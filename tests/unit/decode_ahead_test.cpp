// Pictures decoded ahead (the loading picture, the menu's backdrop, a panel about to open) decode
// one after another on the helper thread, never side by side: two at once would take both cores
// from the thread that draws. A mesh decodes ahead only what it will show.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/engine_pictures.h"
#include "runtime/runtime.h"
#include "runtime/sdl/picture_decoder.h"
#include "tests/unit/engine_fixtures.h"

namespace {

// running counts calls now inside SlowDecoder, and mostAtOnce keeps the highest count reached. A
// peak of 1 after several decodes means no two overlapped. Both are atomic because the helper
// thread and the test thread can both decode.
std::atomic<int> running{0}, mostAtOnce{0};
// Guards decodedWidths, which whichever thread decodes appends to and the test thread reads.
std::mutex decodedLock;
std::vector<int> decodedWidths;  // in the order decoded

// Counts itself in, records the peak, then sleeps 30 ms so that a second decode started meanwhile
// would push the peak to 2. It then decodes for real and records the width, whether or not
// decoding succeeded.
bool SlowDecoder(std::span<const std::uint8_t> bytes, rt::Image& image, std::string& error) {
  const int now = ++running;
  // Raises the peak only while this call's count exceeds it. A failed exchange reloads `most` and
  // retries. With peak 1 and now 2, it swaps 1 for 2; with now 1, it does nothing.
  for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const bool decoded = rt::sdl::decodeCompressedPicture(bytes, image, error);
  {
    std::lock_guard<std::mutex> held(decodedLock);
    decodedWidths.push_back(image.width);
  }
  // Counted out only after the width is recorded, so a waiter never sees a decode as finished
  // before its entry exists.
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
  // Every picture the engine decodes goes through SlowDecoder.
  rt::PictureDecoder pictureDecoder() const override { return &SlowDecoder; }
  // Widths are kept in the order pictures reach the backend. Handles are the running count, so the
  // first is 1 and every handle is positive, which the second test checks.
  int createTexture(const rt::Image& image) override {
    widths.push_back(image.width);
    return static_cast<int>(widths.size());
  }
  void destroyTexture(int) override {}
  void draw(const rt::DrawList&) override {}
  void show() override {}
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

// Waits, ten seconds at most, until the decoder has been through `count` pictures.
void AwaitDecoded(std::size_t count) {
  // 1000 tries of 10 ms. On timeout it returns quietly and leaves the failure to the expectations
  // that follow.
  for (int i = 0; i < 1000; ++i) {
    {
      std::lock_guard<std::mutex> held(decodedLock);
      if (decodedWidths.size() >= count) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A copy taken under the lock, so callers compare it without holding it.
std::vector<int> DecodedWidths() {
  std::lock_guard<std::mutex> held(decodedLock);
  return decodedWidths;
}

struct Pictures {
  DecodingBackend* backend;
  std::vector<rt::EnginePicture> pictures;  // widths 1, 2 and 3
};
// The backend is owned by the runtime and kept here as a raw pointer until setBackend(nullptr).
// The counters are reset after the pictures are made, so only decodes the test asks for count.
Pictures ThreePictures() {
  auto owned = std::make_unique<DecodingBackend>();
  Pictures made{owned.get(), {}};
  rt::setBackend(std::move(owned));
  for (int width = 1; width <= 3; ++width)
    made.pictures.emplace_back(enginetest::png(width, 1), "picture " + std::to_string(width));
  mostAtOnce = 0;
  decodedWidths.clear();
  return made;
}

TEST(DecodeAhead, PicturesDecodedAheadDecodeOneAtATimeAndAreHandedOverAsTheFrameAsks) {
  Pictures made = ThreePictures();
  for (const rt::EnginePicture& picture : made.pictures) picture.decodeAhead();
  AwaitDecoded(3);
  EXPECT_EQ(mostAtOnce, 1);
  // The frame asks in the order 3, 1, 2, unlike the helper's order. The widths show pictures reach
  // the backend in the frame's order.
  rt::EnginePicture::decode({&made.pictures[2], &made.pictures[0], &made.pictures[1]});
  EXPECT_EQ(made.backend->widths, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(DecodedWidths().size(), 3u) << "none decoded again";
  for (rt::EnginePicture& picture : made.pictures) picture.release();
  rt::setBackend(nullptr);
}

TEST(DecodeAhead, AFrameDecodesWhatTheHelperHasNotBegunAndEachPictureOnce) {
  Pictures made = ThreePictures();
  for (const rt::EnginePicture& picture : made.pictures) picture.decodeAhead();
  // No wait, so the frame races the helper. Every picture must still end with a texture and be
  // decoded once by one thread or the other.
  rt::EnginePicture::decode({&made.pictures[2], &made.pictures[0], &made.pictures[1]});
  for (const rt::EnginePicture& picture : made.pictures) EXPECT_GT(picture.backendRef(), 0);
  for (rt::EnginePicture& picture : made.pictures) picture.release();
  std::vector<int> decoded = DecodedWidths();
  // Sorted because which thread decoded what, and when, depends on timing.
  std::sort(decoded.begin(), decoded.end());
  EXPECT_EQ(decoded, (std::vector<int>{1, 2, 3}));
  rt::setBackend(nullptr);
}

TEST(DecodeAhead, AMeshDecodesItsTextureAheadOnlyWhenItWillShow) {
  const auto dir = std::filesystem::temp_directory_path() / "glint_mesh_decode_ahead";
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "sprite.x") << enginetest::kSquareModel;
  files::setGameDir(dir.string());
  rt::setClock(std::make_unique<rt::VirtualClock>());
  rt::setBackend(std::make_unique<DecodingBackend>());
  ASSERT_EQ(i3ImpactOpen(1, 0), 1);
  const std::int32_t settings[6] = {0, 0, 15360000, 0, 0, -1};
  ASSERT_EQ(i3ImpactSettings(settings), 1);
  // Cleared after the engine opens, so only the cases' pictures count.
  decodedWidths.clear();

  struct Case {
    int width;  // tells the pictures apart
    bool shown;
    float alpha;
  };
  // Width 1 is shown and opaque, 2 is hidden, 3 is shown but fully transparent, and 4 is shown at
  // alpha 0.2. Only 1 and 4 should be decoded ahead.
  const Case cases[] = {{1, true, 1}, {2, false, 1}, {3, true, 0}, {4, true, 0.2f}};
  for (const Case& c : cases) {
    const auto bytes = enginetest::png(c.width, 1);
    const iHandle mesh = iMeshCreate("data/sprite.x");
    iMeshTextureSet(mesh, iTextureCreateFromMemory(bytes.data(), static_cast<int>(bytes.size()),
                                                   1000 + c.width));
    // Being off the picture does not stop decoding ahead: case 1 still decodes.
    iMeshLocationSet(mesh, {500, 0, 1});  // far off the picture, as a closed panel waits
    iMeshAlphaSet(mesh, c.alpha);
    if (c.shown) iMeshShow(mesh);
    iMeshDecodeAhead(mesh);
  }
  // One more after them tells when the helper is through those before.
  const rt::EnginePicture last(enginetest::png(9, 1), "last");
  last.decodeAhead();
  // The helper takes pictures one at a time in order, so seeing 9 third means 2 and 3 were
  // skipped, not just late.
  AwaitDecoded(3);
  EXPECT_EQ(DecodedWidths(), (std::vector<int>{1, 4, 9}));
  i3ImpactClose();
  rt::setBackend(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
