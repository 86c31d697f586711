// Frames of the transfer protocol. The host sends one frame and the panel
// answers with one; both directions use the same form (little-endian):
//
//   [0] 0x5A  [1] 0xA5  [2..3] u16 total length L (all bytes, checksum included)
//   [4] command code  [5 .. L-2] payload  [L-1] 8-bit sum of every byte before it
//
// A reply repeats the command code at [4] and carries a status byte at [5]
// (1 = done).
#pragma once

#include "ByteArray.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr uint8_t kFrameSync0 = 0x5A;
constexpr uint8_t kFrameSync1 = 0xA5;
// Sync bytes, length, code and checksum: a frame without payload.
constexpr size_t kFrameOverhead = 6;
constexpr size_t kFrameMaxLength = 0xFFFF;

// Command codes.
constexpr uint8_t kCmdGetDeviceInfo = 1;
constexpr uint8_t kCmdEnterDownloadMode = 2;
constexpr uint8_t kCmdEnterBootMode = 4;
constexpr uint8_t kCmdLeaveDownloadMode = 5;
constexpr uint8_t kCmdBeginPart = 16;
constexpr uint8_t kCmdSendBlock = 17;
constexpr uint8_t kCmdEndPart = 18;

// Reply status byte values.
constexpr uint8_t kStatusDone = 1;
// Also accepted in a device-information reply.
constexpr uint8_t kStatusDoneAlt = 2;

// The six bytes commands 2, 4 and 5 carry; the panel firmware changes mode
// only when they match its own.
using ModeConstant = std::array<uint8_t, 6>;

// The 8-bit sum (modulo 256) of the first `count` bytes.
uint8_t FrameChecksum(const uint8_t* bytes, uint16_t count);

// A whole frame: sync bytes, length, `code`, the payload and the checksum.
// Empty when the payload would make the frame longer than 0xFFFF bytes.
CByteArray BuildFrame(uint8_t code, const uint8_t* payload, size_t payloadLength);

// The link's acceptance of `count` bytes read as one reply: more than 4
// bytes; the length field L (0 taken as 1) no larger than what was read; the
// byte at L-1 the checksum of the L-1 bytes before it. Bytes after L are not
// looked at. Sync bytes, code and status are the protocol's business.
bool CheckLinkFrame(const uint8_t* bytes, size_t count);
