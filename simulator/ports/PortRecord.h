// The fields of a port's 36-byte record in the image that the runtime's
// ports use. A port without a record uses all zeros: no pause, no
// retries, no packet limits (one packet per request) and no gaps.
#pragma once

#include "ImageBytes.h"

#include <cstdint>

struct PortRecord {
    static constexpr uint32_t kSize = 36;

    uint8_t port = 0;           // byte 0: the port number
    bool bSlave = false;        // byte 9: the PLC is addressed by its station (two initialisation calls)
    uint16_t maxWords = 0;      // u16 at 26: words per packet (0: the whole request)
    uint16_t maxBits = 0;       // u16 at 28: bits per packet (0: the whole request)
    uint8_t wordGap = 0;        // byte 30: largest gap in words still merged into one block
    uint8_t bitGap = 0;         // byte 31: largest gap in bits still merged into one block
    uint8_t pauseMs = 0;        // byte 32: pause after each exchange with the PLC
    uint8_t displaySeconds = 0; // byte 33: how long the status line shows the port's errors
    uint8_t retries = 0;        // byte 34: failures before the port is cut off
    bool bCutOff = false;       // byte 35 = 1: cut the port off after the retries

    // The 36 bytes at `record` (checked by the caller to lie in the image);
    // null gives the all-zero record.
    static PortRecord FromRecord(const uint8_t* record)
    {
        PortRecord r;
        if (!record)
            return r;
        r.port = record[0];
        r.bSlave = record[9] == 1;
        r.maxWords = LoadU16(record + 26);
        r.maxBits = LoadU16(record + 28);
        r.wordGap = record[30];
        r.bitGap = record[31];
        r.pauseMs = record[32];
        r.displaySeconds = record[33];
        r.retries = record[34];
        r.bCutOff = record[35] == 1;
        return r;
    }
};
