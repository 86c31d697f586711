#include "KeyImages.h"

#include "HardwareInfo.h"
#include "Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

using Pictures = std::map<std::string, MonoPicture>;

Pictures Generated()
{
    Pictures pictures;
    GenerateKeyImages([&pictures](const std::string& path, const MonoPicture& picture) {
        EXPECT_TRUE(pictures.emplace(path, picture).second) << path << " written twice";
    });
    return pictures;
}

const MonoPicture& Key(const Pictures& pictures, int code, int state, int side)
{
    const std::string name = "component/funckey/FUNCKEY" + std::to_string(code) + "_" + std::to_string(state) + "_" +
                             std::to_string(side) + ".dat";
    return pictures.at(name);
}

bool Same(const MonoPicture& a, const MonoPicture& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.IsLit(x, y) != b.IsLit(x, y))
                return false;
    return true;
}

// The family draws every key a shipped panel model offers for binding (the
// focus key and "no key" need no picture), and nothing else.
TEST(KeyImages, CoverEveryKeyOfTheShippedModels)
{
    RecordingMessageSink messages;
    ScopedMessageSink sink(messages);
    std::vector<int> modelCodes;
    const std::string folder = std::string(std::getenv("KQ_SOURCE_DIR")) + "/lib/hardware";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".CFG")
            continue;
        CHardwareInfo info;
        ASSERT_TRUE(info.LoadFromFile(CString::FromUtf8(entry.path().string()))) << entry.path();
        for (const HardwareKeyEntry& key : info.m_Keys)
            if (key.m_nId != 0 && key.m_nId != 30)
                modelCodes.push_back(key.m_nId);
    }
    std::sort(modelCodes.begin(), modelCodes.end());
    modelCodes.erase(std::unique(modelCodes.begin(), modelCodes.end()), modelCodes.end());
    std::vector<int> drawn = KeyImageCodes();
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, modelCodes);
}

TEST(KeyImages, EveryStateAndSizeOfEveryKeyAndTheHand)
{
    const Pictures pictures = Generated();
    EXPECT_EQ(pictures.size(), KeyImageCodes().size() * 3 * 5 + 2 * 5);
    for (int side : {8, 12, 16, 24, 32}) {
        SCOPED_TRACE(side);
        for (int code : KeyImageCodes()) {
            const MonoPicture& normal = Key(pictures, code, 0, side);
            const MonoPicture& reversed = Key(pictures, code, 1, side);
            const MonoPicture& hidden = Key(pictures, code, 2, side);
            EXPECT_EQ(normal.Width(), side);
            EXPECT_EQ(normal.Height(), side);
            EXPECT_EQ(hidden.Width(), side);
            // Reversed is the normal picture inverted: the panel inverts the
            // normal one for a reversed key and the canvas must agree.
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    ASSERT_NE(normal.IsLit(x, y), reversed.IsLit(x, y)) << code << " " << x << "," << y;
            // The cap's corners are round, and the hidden key is lighter than
            // the normal one but not blank.
            EXPECT_FALSE(normal.IsLit(0, 0));
            EXPECT_TRUE(normal.IsLit(side / 2, 0) || normal.IsLit(side / 2, side - 1));
            int normalLit = 0, hiddenLit = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    normalLit += normal.IsLit(x, y);
                    hiddenLit += hidden.IsLit(x, y);
                }
            EXPECT_GT(hiddenLit, 0);
            EXPECT_LT(hiddenLit, normalLit);
        }
        // Each key can be told from every other at every size: each shows
        // its own label.
        for (int a : KeyImageCodes()) {
            for (int b : KeyImageCodes()) {
                if (a < b) {
                    EXPECT_FALSE(Same(Key(pictures, a, 0, side), Key(pictures, b, 0, side))) << a << " " << b;
                }
            }
        }
        const MonoPicture& hand = pictures.at("component/funckey/HAND_0_" + std::to_string(side) + ".dat");
        const MonoPicture& handReversed = pictures.at("component/funckey/HAND_1_" + std::to_string(side) + ".dat");
        EXPECT_EQ(hand.Width(), side);
        EXPECT_EQ(hand.Height(), side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_NE(hand.IsLit(x, y), handReversed.IsLit(x, y));
    }
}

// The 32-pixel keys carry the whole label in the 16-pixel dot font: "SET"
// is three 8-pixel cells wide, cut out of the cap.
TEST(KeyImages, LargeKeysShowTheirWholeLabel)
{
    const Pictures pictures = Generated();
    const MonoPicture& set = Key(pictures, 1, 0, 32);
    // The label's columns: unlit pixels inside the cap, away from its edge.
    int left = 32, right = -1;
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 30; ++x)
            if (!set.IsLit(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(right - left + 1, 20);
    const MonoPicture& esc = Key(pictures, 6, 0, 32);
    EXPECT_FALSE(Same(set, esc));
}

} // namespace
