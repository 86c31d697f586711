// A serial port of the project (COM0..COM2): whether it is used, the PLC
// protocol it speaks, its line settings as table indexes (see CommuUtils),
// the PLC's station and the protocol's time-outs, packing limits and error
// behaviour, which the panel's driver receives in the port record.
#pragma once

#include "Archive.h"
#include "ByteArray.h"

#include <cstdint>

// The serial ports COM0..COM2 of a project.
inline constexpr int kComPortCount = 3;

// Bytes of one compiled port record.
inline constexpr size_t kPortRecordSize = 36;

class CPortCom : public CObject {
public:
    // Only the use flag is set; the project gives the port its number. The
    // other members mean nothing while the port is not used.
    CPortCom() = default;

    // Stored form: the version word 1 and the use flag; only a used port
    // adds its twenty further members (port number included). Reading
    // ignores the version word.
    void Serialize(CArchive& ar) override;
    const char* GetClassName() const override { return "CPortCom"; }

    // Appends the 36-byte port record of a used port; nothing otherwise.
    // An index outside its value table is reported and compiled as the
    // table's first value.
    void CompileForDspPrm(CByteArray& image) const;

    // The port is used and its protocol configuration names register types.
    bool HasPLC() const;

    // Whether the two ports store the same: both unused, or both used with
    // the same members.
    bool StoresSameAs(const CPortCom& other) const;
    // Copies every member, the port number included.
    void CopyFrom(const CPortCom& other);
    // Exchanges every member but the port number, which each port keeps.
    void SwapSettings(CPortCom& other);

    int32_t m_bEnable = 0;
    int32_t m_nPort = 0;       // 0, 1 or 2
    int32_t m_nPlcId = 0;      // the protocol's catalogue id
    int32_t m_nSerialType = 0; // 0 RS232, 1 RS485 (two-wire), 2 RS422 (RS485 four-wire)
    int32_t m_nBaudRate = 0;   // index 0..8
    int32_t m_nDataBit = 0;    // 0 seven, 1 eight
    int32_t m_nVerifyBit = 0;  // 0 none, 1 odd, 2 even
    int32_t m_nStopBit = 0;    // 0 one, 1 two
    int32_t m_bSlave = 0;      // the PLC is addressed by its station number
    int32_t m_nStation = 0;
    int32_t m_nTimeout = 0;    // milliseconds
    int32_t m_nProtocolTimeout1 = 0;
    int32_t m_nProtocolTimeout2 = 0;
    int32_t m_nPackMaxWord = 0;  // word registers in one request
    int32_t m_nPackMaxBit = 0;   // bit registers in one request
    int32_t m_nWordInterval = 0; // largest gap still packed into one request
    int32_t m_nBitInterval = 0;
    int32_t m_nCommInterval = 0; // pause between requests, milliseconds
    int32_t m_nMessageTime = 0;  // seconds an error message stays shown
    int32_t m_nRetryCount = 0;
    int32_t m_bRetry = 0;        // keep retrying after the retries (1) or cut the link off (0)

private:
    // The twenty members after the use flag, in stored order.
    template <class Port, class Visit>
    static void ForEachSetting(Port& port, Visit visit);
};
