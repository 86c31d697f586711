/*
 * Builds protocol frames and checks received ones. Both directions rest on FrameChecksum:
 * BuildFrame appends the sum of all bytes so far, and CheckLinkFrame recomputes it over the extent
 * that the length field gives.
 */
#include "TransferFrame.h"

uint8_t FrameChecksum(const uint8_t* bytes, uint16_t count)
{
    uint8_t sum = 0;
    for (uint16_t i = 0; i < count; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    return sum;
}

CByteArray BuildFrame(uint8_t code, const uint8_t* payload, size_t payloadLength)
{
    if (payloadLength > kFrameMaxLength - kFrameOverhead)
        return {};
    // The length counts the whole frame: a payload of 58 bytes gives 64.
    const auto length = static_cast<uint16_t>(payloadLength + kFrameOverhead);
    CByteArray frame;
    frame.reserve(length);
    AppendU8(frame, kFrameSync0);
    AppendU8(frame, kFrameSync1);
    AppendU16(frame, length);
    AppendU8(frame, code);
    if (payloadLength != 0)
        AppendBytes(frame, payload, payloadLength);
    AppendU8(frame, FrameChecksum(frame.data(), static_cast<uint16_t>(frame.size())));
    return frame;
}

bool CheckLinkFrame(const uint8_t* bytes, size_t count)
{
    if (count <= 4)
        return false;
    // Taking 0 as 1 keeps length - 1 from wrapping; the first byte is then compared with the sum
    // of no bytes, so it must be 0 to pass.
    size_t length = LoadU16(bytes + 2);
    if (length == 0)
        length = 1;
    if (count < length)
        return false;
    return bytes[length - 1] == FrameChecksum(bytes, static_cast<uint16_t>(length - 1));
}
