// The readers of outside bytes: DDS, PNG/JPEG headers, the .x model and the .wid font, on good
// files and on a table of truncated and corrupt ones.
#include <gtest/gtest.h>

#include <string>

#include "runtime/dds_image.h"
#include "runtime/image_loader.h"
#include "runtime/sdl/picture_decoder.h"
#include "runtime/sdl/ready_picture.h"
#include "runtime/wid_font.h"
#include "runtime/xmodel.h"
#include "tests/unit/engine_fixtures.h"

namespace {

using enginetest::Bytes;
using enginetest::dds;

// The two files swap the red and blue masks. The fixture places each channel by its mask, so both
// hold the same colours and must decode to the same RGBA.
TEST(EngineDds, DecodesBgraAndRgbaAlike) {
  for (const Bytes& file :
       {dds(0xFF0000, 0xFF00, 0xFF, 0xFF000000u), dds(0xFF, 0xFF00, 0xFF0000, 0xFF000000u)}) {
    // Two 32-bit pixels after the header.
    EXPECT_EQ(file.size(), rt::kDdsHeaderBytes + 8);
    rt::Image image;
    std::string error;
    ASSERT_TRUE(rt::loadImage(file, &rt::sdl::decodeCompressedPicture, image, error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    // A red opaque pixel, then blue at alpha 128, in RGBA order whatever the masks.
    EXPECT_EQ(std::vector<std::uint8_t>(image.rgba.begin(), image.rgba.end()),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
  }
}

// Each file must fail with a message and leave no pixel bytes behind.
TEST(EngineDds, RefusesBrokenFiles) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes truncated = dds(0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
  // One byte short of the pixels. The first 100 bytes of it also serve as a cut header.
  truncated.resize(truncated.size() - 1);
  Bytes compressed = dds(0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
  // Offset 80 follows magic, size, flags, height, width, pitch, 13 zero words and the pixel-format
  // size (4 × 20 bytes). It is the low byte of the pixel-format flags, which the fixture writes as
  // 0x41.
  compressed[80] = 0x04;  // FourCC flag: compressed
  // The fixture always writes two pixels, so these headers also disagree with the data that
  // follows.
  Bytes huge = dds(0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 9000, 1);
  Bytes giantHeight = dds(0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 1, 0x7FFFFFFF);
  Bytes zero = dds(0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 0, 1);
  const Case cases[] = {
      {"header cut short", Bytes(truncated.begin(), truncated.begin() + 100)},
      {"pixels cut short", truncated},
      {"compressed", compressed},
      {"overlapping masks", dds(0xFF, 0xFF, 0xFF0000, 0xFF000000u)},
      {"mask not a byte", dds(0xF0F0, 0xFF00, 0xFF, 0xFF000000u)},
      {"wider than allowed", huge},
      {"absurd height", giantHeight},
      {"zero width", zero},
  };
  for (const Case& c : cases) {
    rt::Image image;
    std::string error;
    EXPECT_FALSE(rt::loadImage(c.bytes, &rt::sdl::decodeCompressedPicture, image, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(image.rgba.empty()) << c.what;
  }
}

// Texel 1 starts at byte 4: red 10 there and alpha 40 at byte 7 show the colour passes through
// unchanged.
TEST(EnginePictures, PngDecodesWithPixelsAndChecksOnlyTheHeaderWithout) {
  const Bytes file = enginetest::png(3, 2, {10, 20, 30, 40});
  rt::Image image;
  std::string error;
  ASSERT_TRUE(rt::loadImage(file, &rt::sdl::decodeCompressedPicture, image, error)) << error;
  ASSERT_EQ(image.rgba.size(), 3u * 2u * 4u);
  EXPECT_EQ(image.rgba[4], 10);
  EXPECT_EQ(image.rgba[7], 40);

  // The same image is reused: without a decoder only width and height are read, and the bytes
  // filled by the first call are emptied.
  ASSERT_TRUE(rt::loadImage(file, nullptr, image, error));
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_TRUE(image.rgba.empty());
}

// The software rasteriser's decoder hands the picture on premultiplied, without its bytes, and
// it is taken once; an image of bytes alone is converted where it is taken. Pictures with and
// without alpha take different ways from SDL's rows, to the same texels.
TEST(EnginePictures, ReadyPicturesCarryTheSameTexelsAsConvertedOnesAndAreTakenOnce) {
  // 3 x 2: a clear column on the left, translucent and opaque texels beside it.
  const Bytes translucent = {0, 0, 0, 0, 10, 20, 30, 40,  200, 100, 50, 255,
                             9, 9, 9, 0, 70, 80, 90, 128, 1,   2,   3,  4};
  // Three bytes per texel, 3 × 2 texels: 18 bytes. Grey has one byte per texel.
  const Bytes rgb = {10,  20,  30,  40,  50,  60,  70,  80,  90,
                     100, 110, 120, 130, 140, 150, 160, 170, 180};
  const Bytes grey = {0, 50, 100, 150, 200, 250};
  // Indices into a two-entry palette of RGB triples.
  const Bytes indexed = {0, 1, 1, 0, 1, 0};
  const Bytes palette = {255, 0, 0, 0, 128, 255};
  const struct {
    const char* what;
    Bytes file;
    bool opaque;
  } cases[] = {{"RGBA", enginetest::pngOf(3, 2, 6, translucent), false},
               {"RGB", enginetest::pngOf(3, 2, 2, rgb), true},
               {"grey", enginetest::pngOf(3, 2, 0, grey), true},
               {"palette", enginetest::pngOf(3, 2, 3, indexed, palette), true}};
  for (const auto& c : cases) {
    rt::Image decoded, readied;
    std::string error;
    ASSERT_TRUE(rt::loadImage(c.file, &rt::sdl::decodeCompressedPicture, decoded, error))
        << c.what << ": " << error;
    ASSERT_TRUE(rt::loadImage(c.file, &rt::sdl::decodeReadyPicture, readied, error))
        << c.what << ": " << error;
    // The ready decoder sets the size but hands over no bytes.
    EXPECT_TRUE(readied.rgba.empty()) << c.what;
    EXPECT_EQ(readied.width, 3) << c.what;
    EXPECT_EQ(readied.height, 2) << c.what;
    const rt::raster::Picture converted = rt::sdl::takePicture(decoded);
    const rt::raster::Picture ready = rt::sdl::takePicture(readied);
    EXPECT_EQ(ready.box, converted.box) << c.what;
    EXPECT_EQ(ready.opaque, c.opaque) << c.what;
    EXPECT_EQ(converted.opaque, c.opaque) << c.what;
    EXPECT_TRUE(ready.pixels == converted.pixels) << c.what;
    // Opaque pictures keep all 6 texels. The RGBA one has alpha 0 in its left column, so the box
    // trims it to 2 × 2 = 4.
    EXPECT_EQ(ready.pixels.size(), c.opaque ? 6u : 4u) << c.what;
    // A second take of the same ready image gives nothing.
    EXPECT_EQ(rt::sdl::takePicture(readied).width, 0) << c.what;
  }
  rt::Image bytesCutShort;
  std::string error;
  ASSERT_TRUE(rt::loadImage(enginetest::png(3, 2), &rt::sdl::decodeCompressedPicture, bytesCutShort,
                            error));
  // 23 of the 24 bytes a 3 × 2 RGBA image needs, so it is refused.
  bytesCutShort.rgba.pop_back();
  EXPECT_EQ(rt::sdl::takePicture(bytesCutShort).width, 0);
}

TEST(EnginePictures, RefusesUnknownTruncatedAndOversizedPictures) {
  Bytes hugePng = enginetest::png(1, 1);
  // 8-byte signature, 4-byte length and 4-byte type put the first, most significant width byte of
  // IHDR at offset 16.
  hugePng[16] = 0x7F;  // width 0x7F000001: refused from the header, before any decoding
  Bytes brokenPng = enginetest::png(8, 8);
  // The last 30 bytes take IEND, the IDAT checksum and part of its data. The header stays whole,
  // so only full decoding, at the end, can refuse it.
  brokenPng.resize(brokenPng.size() - 30);
  const Bytes jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00};
  // A segment length of 0xFFFF runs far past the six bytes.
  const Bytes jpegBadLength = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF};
  const Bytes cases[] = {{},
                         enginetest::text("GIF89a......"),
                         hugePng,
                         jpegWithoutFrame,
                         jpegBadLength,
                         Bytes(hugePng.begin(), hugePng.begin() + 20)};
  for (const Bytes& bytes : cases) {
    // Each must be refused whether only the header is read or the pixels too.
    for (bool pixels : {false, true}) {
      rt::Image image;
      std::string error;
      EXPECT_FALSE(
          rt::loadImage(bytes, pixels ? &rt::sdl::decodeCompressedPicture : nullptr, image, error))
          << bytes.size();
      EXPECT_FALSE(error.empty());
    }
  }
  rt::Image image;
  std::string error;
  EXPECT_FALSE(rt::loadImage(brokenPng, &rt::sdl::decodeCompressedPicture, image, error))
      << "damaged pixel data";
}

// Comments, a template, a frame with its matrix, materials, normals and a second mesh all surround
// the first Mesh, which alone is read.
TEST(EngineXModel, ReadsTheSquareAndSkipsWhatItDoesNotNeed) {
  const std::string withExtras =
      "xof 0303txt 0032\n"
      "// a comment { with a brace\n"
      "template Mesh { <3D82AB44-62DA-11cf-AB39-0020AF71E433> DWORD nVertices; }\n"
      "Frame Root { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }\n"
      "Mesh {\n 4; -1;1;0;, 1;1;0;, 1;-1;0;, -1;-1;0;;\n 1; 4;0,1,2,3;;\n"
      " MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }\n"
      " MeshNormals { 1; 0;0;-1;; 1; 4;0,0,0,0;; }\n"
      "}\n}\n"
      "Mesh Second { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
  rt::XModel model;
  std::string error;
  ASSERT_TRUE(rt::parseXModel(enginetest::text(withExtras), model, error)) << error;
  ASSERT_EQ(model.vertices.size(), 4u);  // the first Mesh only
  // The four-cornered face is split into the fan 0,1,2 and 0,2,3.
  EXPECT_EQ(model.triangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  // Without texture coordinates the picture spans the model: top-left (0, 0).
  EXPECT_FLOAT_EQ(model.vertices[0].u, 0);
  EXPECT_FLOAT_EQ(model.vertices[0].v, 0);
  // Vertex 2 at (1, -1), bottom right, gets (1, 1).
  EXPECT_FLOAT_EQ(model.vertices[2].u, 1);
  EXPECT_FLOAT_EQ(model.vertices[2].v, 1);

  // The same model is refilled. Vertex 1 sits at (0.8, 0.8), and its u and vertex 3's v come from
  // the model's own coordinates.
  ASSERT_TRUE(rt::parseXModel(enginetest::text(enginetest::kSquareModel), model, error));
  EXPECT_FLOAT_EQ(model.vertices[1].x, 0.8f);
  EXPECT_FLOAT_EQ(model.vertices[1].u, 1);
  EXPECT_FLOAT_EQ(model.vertices[3].v, 1);
}

TEST(EngineXModel, RefusesBrokenModels) {
  const std::string good = enginetest::kSquareModel;
  // Each case edits only the first occurrence of `from`.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"no header", good.substr(17)},
      {"binary format", replaced("txt", "bin")},
      {"cut in the vertices", good.substr(0, 60)},
      {"cut before the end", good.substr(0, good.size() - 3)},
      {"absurd vertex count", replaced(" 4;\n -0.8", " 999999999;\n -0.8")},
      {"negative vertex count", replaced(" 4;\n -0.8", " -4;\n -0.8")},
      {"index out of range", replaced("3;0,2,3", "3;0,2,4")},
      {"pentagon face", replaced("3;0,2,3", "5;0,1,2,3,0")},
      {"bad number", replaced("0.8;0.8", "0.8;zz")},
      {"coordinates do not match", replaced("  4;\n  0.0", "  3;\n  0.0")},
      {"no mesh", "xof 0303txt 0032\nFrame Root { }\n"},
      {"no faces", "xof 0303txt 0032\nMesh { 1; 0;0;0;; 0; }\n"},
  };
  // Each must fail, give a message and leave no vertices.
  for (const auto& [what, text] : cases) {
    rt::XModel model;
    std::string error;
    EXPECT_FALSE(rt::parseXModel(enginetest::text(text), model, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_TRUE(model.vertices.empty()) << what;
  }
}

TEST(EngineWidFont, ReadsGlyphsAndLaysOutALine) {
  rt::WidFont font;
  std::string error;
  ASSERT_TRUE(rt::parseWidFont(enginetest::tinyFont(), font, error)) << error;
  // The fixture writes line height 64 and a 32 × 32 atlas.
  EXPECT_EQ(font.lineHeight, 64);
  EXPECT_EQ(font.atlasWidth, 32);
  EXPECT_EQ(font.glyphs['B'].x, 10);
  EXPECT_EQ(font.glyphs['B'].advance, 9);

  // At print place (-4, 2) with scale (0.5, 2): left end 300 px, centre 250 px, top 186 px.
  std::vector<rt::PlacedGlyph> glyphs;
  rt::layoutLine(font, "AzB", {-4, 2}, {0.5f, 2}, glyphs);
  ASSERT_EQ(glyphs.size(), 2u);  // 'z' has no glyph and no advance
  // 'A' is 10 × 0.5 = 5 wide and 20 × 2 = 40 tall. x = 300 + 1 × 0.5 and y = 186 + 4 × 2. Its
  // advance of 12 × 0.5 = 6 puts 'B' at 306 and 186 + 8 × 2 = 202.
  EXPECT_FLOAT_EQ(glyphs[0].x, 300.5f);
  EXPECT_FLOAT_EQ(glyphs[0].y, 194);
  EXPECT_FLOAT_EQ(glyphs[0].width, 5);
  EXPECT_FLOAT_EQ(glyphs[0].height, 40);
  EXPECT_FLOAT_EQ(glyphs[1].x, 306);
  EXPECT_FLOAT_EQ(glyphs[1].y, 202);
  EXPECT_EQ(glyphs[1].glyph, &font.glyphs['B']);
}

TEST(EngineWidFont, RefusesBrokenFonts) {
  const Bytes good = enginetest::tinyFont();
  auto patched = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  // Magic and line height take 8 bytes, then each code has seven 16-bit values, 14 bytes.
  const std::size_t glyphA = 8 + 'A' * 14;
  // Byte 3 turns the magic's last character to '2', and byte 4 zeroes the low byte of 64. glyphA +
  // 4 makes 'A' 40 wide at x 0, past the 32-pixel atlas. glyphA + 1 is the high byte of its x,
  // giving 0xFF00. The atlas case spoils the second byte of its PNG signature.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"wrong magic", patched(3, '2')},
      {"cut in the glyph table", Bytes(good.begin(), good.begin() + 1000)},
      {"no atlas", Bytes(good.begin(), good.begin() + rt::kWidHeaderBytes)},
      {"atlas not a PNG", patched(rt::kWidHeaderBytes + 1, 'X')},
      {"zero line height", patched(4, 0)},
      {"glyph beyond the atlas", patched(glyphA + 4, 40)},
      {"negative glyph position", patched(glyphA + 1, 0xFF)},
  };
  // Every broken font must fail with a message.
  for (const auto& [what, bytes] : cases) {
    rt::WidFont font;
    std::string error;
    EXPECT_FALSE(rt::parseWidFont(bytes, font, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

}  // namespace
