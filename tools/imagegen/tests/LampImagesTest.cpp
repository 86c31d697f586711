/*
 * Checks the lamp pictures in three ways: the set of paths and sizes written, the exact pixels of
 * three 8-pixel lamps, and general properties of both shapes at all sizes. The first test collects
 * what the generator passes to its writer, so no file is touched; the other two draw each picture
 * directly.
 */
#include "LampImages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Turns a picture into text, top row first, with '#' for lit, so that it compares directly with
// the patterns below and a mismatch can be read as a drawing.
std::vector<std::string> Rows(const MonoPicture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x)
            row += picture.IsLit(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(LampImages, TwentyPicturesNamedByShapeStateAndSize)
{
    std::map<std::string, std::pair<int, int>> written;
    GenerateLampImages([&](const std::string& path, const MonoPicture& picture) {
        // A map would silently keep the first of two pictures with the same path; the flag from
        // emplace exposes the repeat.
        EXPECT_TRUE(written.emplace(path, std::make_pair(picture.Width(), picture.Height())).second) << path;
    });
    // Spelled out rather than built from the constants, so that a changed number or path format
    // shows up here.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"component/led/LED0_0_8.dat", {8, 8}},    {"component/led/LED0_0_12.dat", {12, 12}},
        {"component/led/LED0_0_16.dat", {16, 16}}, {"component/led/LED0_0_24.dat", {24, 24}},
        {"component/led/LED0_0_32.dat", {32, 32}}, {"component/led/LED0_1_8.dat", {8, 8}},
        {"component/led/LED0_1_12.dat", {12, 12}}, {"component/led/LED0_1_16.dat", {16, 16}},
        {"component/led/LED0_1_24.dat", {24, 24}}, {"component/led/LED0_1_32.dat", {32, 32}},
        {"component/led/LED1_0_8.dat", {8, 8}},    {"component/led/LED1_0_12.dat", {12, 12}},
        {"component/led/LED1_0_16.dat", {16, 16}}, {"component/led/LED1_0_24.dat", {24, 24}},
        {"component/led/LED1_0_32.dat", {32, 32}}, {"component/led/LED1_1_8.dat", {8, 8}},
        {"component/led/LED1_1_12.dat", {12, 12}}, {"component/led/LED1_1_16.dat", {16, 16}},
        {"component/led/LED1_1_24.dat", {24, 24}}, {"component/led/LED1_1_32.dat", {32, 32}},
    };
    EXPECT_EQ(written, expected);
}

TEST(LampImages, SmallestLampsAreARingOrFrameAroundALens)
{
    const std::vector<std::string> roundOff = {
        "..####..", ".#....#.", "#......#", "#......#", "#......#", "#......#", ".#....#.", "..####..",
    };
    // Bezel and gap take one pixel each, so the lens is a disc 4 pixels across. In half pixels (2,
    // 2) is 9 + 9 = 18 from the centre, beyond 16, and stays empty; (3, 2) is 1 + 9 = 10 and is
    // filled. Lamps under 16 pixels have no glint.
    const std::vector<std::string> roundOn = {
        "..####..", ".#....#.", "#..##..#", "#.####.#", "#.####.#", "#..##..#", ".#....#.", "..####..",
    };
    const std::vector<std::string> squareOn = {
        "########", "#......#", "#.####.#", "#.####.#", "#.####.#", "#.####.#", "#......#", "########",
    };
    EXPECT_EQ(Rows(DrawLampPicture(kLampRound, kLampOff, 8)), roundOff);
    EXPECT_EQ(Rows(DrawLampPicture(kLampRound, kLampOn, 8)), roundOn);
    EXPECT_EQ(Rows(DrawLampPicture(kLampSquare, kLampOn, 8)), squareOn);
}

// What makes each picture read as a lamp at every size: the bezel reaches
// all four edges, a round lamp leaves its corners empty and a square one
// fills them, an off lamp is the bezel alone and is symmetric, an on lamp
// adds a filled lens (symmetric about the diagonal its glint sits on) and
// keeps the bezel as it was.
TEST(LampImages, EveryPictureIsALampOfItsShapeAndState)
{
    for (int shape : {kLampRound, kLampSquare}) {
        for (int size : kLampSizes) {
            SCOPED_TRACE(std::to_string(shape) + " " + std::to_string(size));
            const MonoPicture off = DrawLampPicture(shape, kLampOff, size);
            const MonoPicture on = DrawLampPicture(shape, kLampOn, size);
            ASSERT_EQ(off.Width(), size);
            ASSERT_EQ(on.Height(), size);
            // The sizes are even, so this is the pixel just past the centre: 4 for a side of 8.
            const int mid = size / 2;
            for (const MonoPicture* picture : {&off, &on}) {
                EXPECT_TRUE(picture->IsLit(mid, 0));
                EXPECT_TRUE(picture->IsLit(0, mid));
                EXPECT_TRUE(picture->IsLit(mid, size - 1));
                EXPECT_TRUE(picture->IsLit(size - 1, mid));
                EXPECT_EQ(picture->IsLit(0, 0), shape == kLampSquare);
                EXPECT_EQ(picture->IsLit(size - 1, size - 1), shape == kLampSquare);
                // A gap between the bezel and the lens.
                EXPECT_FALSE(picture->IsLit(mid, size >= 24 ? 2 : 1));
            }
            EXPECT_FALSE(off.IsLit(mid, mid));
            // Holds only while the glint stays clear of the middle: at 16 pixels it covers 5 and
            // 6, and the middle is 8.
            EXPECT_TRUE(on.IsLit(mid, mid));
            // The lit counts give the area of the lens: its pixels are the ones the on picture
            // adds. The round 8-pixel lamp adds 12, against a limit of 64 / 6 = 10.
            int offLit = 0;
            int onLit = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // Mirror symmetry is asked of the off lamp alone, because the glint breaks it
                    // on larger lit ones.
                    EXPECT_EQ(off.IsLit(x, y), off.IsLit(size - 1 - x, y)) << x << "," << y;
                    EXPECT_EQ(off.IsLit(x, y), off.IsLit(x, size - 1 - y)) << x << "," << y;
                    // Swapping x and y keeps the glint in place, as it starts at the same offset
                    // on both axes.
                    EXPECT_EQ(on.IsLit(x, y), on.IsLit(y, x)) << x << "," << y;
                    if (off.IsLit(x, y)) {
                        EXPECT_TRUE(on.IsLit(x, y)) << x << "," << y;
                    }
                    offLit += off.IsLit(x, y);
                    onLit += on.IsLit(x, y);
                }
            }
            // The lens is a large part of the lamp.
            EXPECT_GT(onLit - offLit, size * size / 6);
        }
    }
}

} // namespace
