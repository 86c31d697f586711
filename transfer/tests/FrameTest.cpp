// Frame bytes, the link's acceptance of a reply, and the device information,
// checked against bytes worked out by hand.
#include "DeviceInfo.h"
#include "TransferFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The sum starts at 0 and keeps its low byte: the five bytes add up to 0x106, which leaves 0x06,
// and a length of 0 gives 0.
TEST(FrameTest, ChecksumIsTheByteSumModulo256)
{
    const Bytes bytes = {0x5A, 0xA5, 0x06, 0x00, 0x01};
    EXPECT_EQ(FrameChecksum(bytes.data(), 5), 0x06);
    EXPECT_EQ(FrameChecksum(bytes.data(), 2), 0xFF);
    EXPECT_EQ(FrameChecksum(bytes.data(), 0), 0x00);
}

TEST(FrameTest, BuildFrameWritesSyncLengthCodePayloadAndSum)
{
    // A null payload is allowed with length 0. The frame is then six bytes: sync, length, code and
    // sum.
    EXPECT_EQ(BuildFrame(1, nullptr, 0), (Bytes{0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06}));
    const Bytes payload = {0x01, 0x00, 0xAB};
    EXPECT_EQ(BuildFrame(17, payload.data(), payload.size()),
              (Bytes{0x5A, 0xA5, 0x09, 0x00, 0x11, 0x01, 0x00, 0xAB, 0xC5}));
    // The length field is little-endian: 300 bytes of payload give 306 = 0x0132.
    const Bytes big(300, 0);
    // A payload longer than 255 bytes is needed to put a non-zero value in the high length byte.
    const Bytes frame = BuildFrame(17, big.data(), big.size());
    ASSERT_EQ(frame.size(), 306u);
    EXPECT_EQ(frame[2], 0x32);
    EXPECT_EQ(frame[3], 0x01);
    // 0x5A + 0xA5 + 0x32 + 0x01 + 0x11 = 0x143
    EXPECT_EQ(frame.back(), 0x43);
}

TEST(FrameTest, BuildFrameRefusesAPayloadPastTheLengthField)
{
    // A frame adds six bytes to its payload. 0xFFFF - 5 would need a length of 0x10000, which 16
    // bits can't hold, so the result is an empty vector; one byte less gives exactly 0xFFFF.
    const Bytes tooBig(0xFFFF - 5, 0);
    EXPECT_TRUE(BuildFrame(17, tooBig.data(), tooBig.size()).empty());
    const Bytes largest(0xFFFF - 6, 0);
    EXPECT_EQ(BuildFrame(17, largest.data(), largest.size()).size(), 0xFFFFu);
}

struct LinkFrameCase {
    const char* name;
    Bytes bytes;
    bool good;
};

// The link's rule for one reply read from the panel.
TEST(FrameTest, LinkFrameTable)
{
    Bytes info64 = {0x5A, 0xA5, 0x11, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00,
                    0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01, 0x1A};
    // The filler after the 17-byte frame makes a check that sums the whole 64-byte packet fail, so
    // the length field has to decide where the sum is.
    info64.resize(64, 0xEE);
    Bytes info64BadAt17 = info64;
    // Index 16 is the checksum. The right value is 0x1A, because the 16 bytes before it add up to
    // 0x11A.
    info64BadAt17[16] = 0x1B;

    // Good frames have at least five bytes, a length no larger than the bytes read, and a last
    // byte, by that length, equal to the sum of those before it. The row with 0x00 in byte 0
    // passes, so this check doesn't insist on the sync bytes.
    const LinkFrameCase cases[] = {
        {"four bytes are too few", {0x5A, 0xA5, 0x04, 0x00}, false},
        {"five bytes, length 5, good sum", {0x5A, 0xA5, 0x05, 0x00, 0x04}, true},
        {"five bytes, length 5, bad sum", {0x5A, 0xA5, 0x05, 0x00, 0x05}, false},
        {"length larger than the bytes read", {0x5A, 0xA5, 0x08, 0x00, 0x01, 0x06}, false},
        {"length 0 counts as 1: byte 0 is the sum of nothing", {0x00, 0xA5, 0x00, 0x00, 0x01}, true},
        {"length 0 counts as 1: a non-zero byte 0 fails", {0x5A, 0xA5, 0x00, 0x00, 0x01}, false},
        {"64-byte packet checked on its first 17 bytes", info64, true},
        {"64-byte packet whose 17th byte is wrong", info64BadAt17, false},
        {"bad checksum", {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x07}, false},
    };
    for (const LinkFrameCase& c : cases)
        EXPECT_EQ(CheckLinkFrame(c.bytes.data(), c.bytes.size()), c.good) << c.name;
}

TEST(FrameTest, DeviceInfoDecodesLittleEndianFields)
{
    // Reply bytes 6 to 15: run mode 0, model 0xFFFF, version 0xA0B0, the
    // unused fields filled so a shifted read shows.
    const Bytes bytes = {0x00, 0x11, 0x22, 0x33, 0xFF, 0xFF, 0x44, 0x55, 0xB0, 0xA0};
    // The decoder is given the address of the run mode, not of the frame's start, so a caller
    // holding a whole reply has to pass its byte 6.
    const DeviceInfo info = DecodeDeviceInfo(bytes.data());
    EXPECT_EQ(info.runMode, 0);
    EXPECT_EQ(info.unused1, 0x11);
    EXPECT_EQ(info.unused2, 0x3322);
    EXPECT_EQ(info.model, 0xFFFF);
    EXPECT_EQ(info.unused3, 0x5544);
    EXPECT_EQ(info.firmwareVersion, 0xA0B0);
}

TEST(FrameTest, ModelClasses)
{
    // Model A has two codes, 1 and 0xFFFF. The neighbours 0, 3 and 0xFFFE are tested so that
    // neither code turns into a range.
    EXPECT_EQ(PanelModelOf(1), PanelModel::A);
    EXPECT_EQ(PanelModelOf(0xFFFF), PanelModel::A);
    EXPECT_EQ(PanelModelOf(2), PanelModel::B);
    EXPECT_EQ(PanelModelOf(0), PanelModel::Unknown);
    EXPECT_EQ(PanelModelOf(3), PanelModel::Unknown);
    EXPECT_EQ(PanelModelOf(0xFFFE), PanelModel::Unknown);
}

TEST(FrameTest, PartTypeNames)
{
    EXPECT_EQ(PartTypeName(PartType::Firmware), u"GUI");
    EXPECT_EQ(PartTypeName(PartType::UserData), u"用户数据");
    EXPECT_EQ(PartTypeName(PartType::FirstDriver), u"驱动(0)");
    EXPECT_EQ(PartTypeName(PartType::FurtherDriver), u"驱动(1)");
    // A value outside the four named types yields an empty string, not the name of another type.
    EXPECT_TRUE(PartTypeName(static_cast<PartType>(5)).IsEmpty());
}

} // namespace
