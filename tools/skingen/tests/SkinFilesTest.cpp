// The skins committed under lib/ are exactly what the generator makes, and
// each one shows its model: the LCD window, every key on its rectangle with
// its label, the knob of the encoder model, an outline in every row.
#include "Bmp24Writer.h"
#include "Paths.h"
#include "SkinBitmap.h"
#include "SkinPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string Lib()
{
    return std::string(std::getenv("KQ_SOURCE_DIR")) + "/lib/";
}

TEST(SkinFiles, CommittedSkinsMatchTheGenerator)
{
    const std::vector<SkinPicture> skins = GenerateSkins();
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0].fileName, "jr5043.bmp");
    EXPECT_EQ(skins[1].fileName, "jr5043e.bmp");
    for (const SkinPicture& skin : skins) {
        CByteArray committed;
        CString error;
        ASSERT_TRUE(ReadFileBytes(CString::FromUtf8(Lib() + skin.fileName), committed, error))
            << skin.fileName << ": run `skingen lib` and commit the skins";
        EXPECT_EQ(committed, EncodeBmp24(skin.picture)) << skin.fileName << " differs from what skingen makes";
    }
}

bool HasColour(const RgbImage& image, int l, int t, int r, int b, uint32_t rgb)
{
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            if (image.Get(x, y) == rgb)
                return true;
    return false;
}

TEST(SkinFiles, EachSkinShowsItsModel)
{
    constexpr uint32_t kBody = 0xB8BCC0, kKeyBorder = 0x3C4046, kKeyText = 0x1E1E1E, kUnlit = 0x54BC0D;
    for (const SkinPicture& skin : GenerateSkins()) {
        const SkinModel& model = GetBuiltinModel(skin.fileName == "jr5043.bmp" ? 1 : 2);
        const RgbImage& image = skin.picture;
        SCOPED_TRACE(skin.fileName);

        // The LCD window, top-down, is all unlit green, and the simulator's
        // reader takes the file and finds the LCD inside it.
        const int top = kSkinHeight - model.lcd.y - 2 * model.lcd.cy;
        for (int y = top; y < top + 2 * model.lcd.cy; ++y)
            for (int x = model.lcd.x; x < model.lcd.x + 2 * model.lcd.cx; ++x)
                ASSERT_EQ(image.Get(x, y), kUnlit) << x << ',' << y;
        EXPECT_NE(image.Get(model.lcd.x - 1, top), kUnlit);
        EXPECT_NE(image.Get(model.lcd.x, top - 1), kUnlit);
        CSkinBitmap reader;
        std::string error;
        ASSERT_TRUE(reader.LoadBytes(EncodeBmp24(image), error)) << error;
        EXPECT_TRUE(reader.HoldsLcd(model.lcd));

        int keys = 0;
        for (int i = 0; i < kSkinKeyCount; ++i) {
            const SkinRect& key = model.keys[static_cast<size_t>(i)];
            if (key.cx == 0)
                continue;
            ++keys;
            const int l = key.x, t = key.y, r = key.x + key.cx - 1, b = key.y + key.cy - 1, mx = (l + r) / 2;
            if (i == kKnobRect) {
                EXPECT_EQ(image.Get(l, t), kBody);         // the corners are outside the round knob
                EXPECT_NE(image.Get(mx, t), kBody);        // its rim touches the rectangle's edge
                EXPECT_NE(image.Get(mx, (t + b) / 2), kBody);
                continue;
            }
            // The cap's border runs exactly along the rectangle's top and
            // bottom edges, with the panel just above it.
            EXPECT_EQ(image.Get(mx, t), kKeyBorder) << "key " << i;
            EXPECT_EQ(image.Get(mx, b), kKeyBorder) << "key " << i;
            EXPECT_EQ(image.Get(mx, t - 1), kBody) << "key " << i;
            EXPECT_NE(image.Get(mx, t + 2), kKeyBorder) << "key " << i;
            EXPECT_TRUE(HasColour(image, l + 2, t + 2, r - 2, b - 2, kKeyText)) << "key " << i << " has no label";
        }
        EXPECT_EQ(keys, model.flags & SkinModel::kFlagWheel ? 10 : 19);

        // A dark outline pixel in the left half of every row; the corner
        // outside the rounded outline is not dark.
        for (int y = 0; y < kSkinHeight; ++y) {
            bool dark = false;
            for (int x = 0; x < kSkinWidth / 2 && !dark; ++x) {
                const uint32_t rgb = image.Get(x, y);
                dark = (rgb >> 16) < 128 && ((rgb >> 8) & 0xFF) < 128 && (rgb & 0xFF) < 128;
            }
            EXPECT_TRUE(dark) << "row " << y;
        }
        EXPECT_EQ(image.Get(0, 0), 0xFFFFFFu);
        EXPECT_EQ(image.Get(kSkinWidth - 1, kSkinHeight - 1), 0xFFFFFFu);
    }
}

TEST(SkinFiles, KeyLabelsFollowTheKeyCodes)
{
    EXPECT_STREQ(SkinKeyLabel(1), "SET");
    EXPECT_STREQ(SkinKeyLabel(6), "ESC");
    EXPECT_STREQ(SkinKeyLabel(7), "ENT");
    EXPECT_STREQ(SkinKeyLabel(8), "ALM");
    EXPECT_STREQ(SkinKeyLabel(9), "CLR");
    EXPECT_STREQ(SkinKeyLabel(10), "1");
    EXPECT_STREQ(SkinKeyLabel(19), "0");
    EXPECT_STREQ(SkinKeyLabel(2), ""); // arrows are drawn
    EXPECT_STREQ(SkinKeyLabel(20), "");
    EXPECT_STREQ(SkinKeyLabel(-1), "");
}

} // namespace
