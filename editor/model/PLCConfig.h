// One PLC protocol of the catalogue, read in full from its file: its id and
// name, the models it also serves, the station range, the serial defaults,
// time-outs and packing limits a port copies, and the PLC's register types.
#pragma once

#include "CString.h"
#include "XmlFailure.h"

#include <map>
#include <vector>

// One register type of a PLC. Members after a flag are only read, and only
// mean something, when the flag is set.
struct PLCRegType {
    int m_nId = 0;           // register id compiled into a register reference
    CString m_strName;       // the name the user picks, such as a register letter
    int m_nWidth = 0;        // 0 bit, 1 word, 2 double word
    int m_bBigEndian = 0;    // byte-swap flag of a register reference
    int m_nMinAddress = 0;
    int m_nMaxAddress = 0;
    int m_nAddressRadix = 0; // 0 octal, 1 decimal, 2 hexadecimal
    int m_nAddressMode = 0;  // unit of one address step: 0 bit, 1 byte, 2 word, 3 double word

    // The sub-address: a bit number inside the addressed unit.
    int m_bHasSub = 0;
    int m_nSubLength = 0;    // bits of the sub-address
    int m_nSubMin = 0;
    int m_nSubMax = 0;
    int m_nSubRadix = 0;

    // The index of a register type that has one.
    int m_bHasIndex = 0;
    int m_nIndexRadix = 0;
    int m_nIndexMin = 0;
    int m_nIndexMax = 0;
};

class CPLCConfig {
public:
    // Reads one protocol file. On failure tells why, naming the file (unless
    // Quiet, LoadXmlFile), and returns false, keeping the previous contents.
    bool LoadCfg(const CString& path, XmlFailure failure = XmlFailure::Report);
    // Back to the empty configuration: every number 0, no register type.
    void Clear();

    // With `bit` the names of the bit types, else those of the word types
    // followed by those of the double-word types; list order.
    void GetRegAddrNames(bool bit, std::vector<CString>& names) const;
    // The bit type (with `bit`) or the word or double-word type of that name,
    // compared case-sensitively; when two share a name the later one in the
    // file is found. Null when there is none.
    const PLCRegType* FindRegAddr(bool bit, const CString& name) const;
    bool HasRegAddrs() const;

    int m_nId = 0;
    CString m_strName;
    std::vector<CString> m_SupportList; // other PLC models this protocol serves
    int m_nStationMax = 0;
    int m_nStationMin = 0;
    int m_nStationDefault = 0;
    int m_bSlave = 0; // the PLC is a slave addressed by its station number

    // Serial defaults, as table indexes (see CommuUtils).
    int m_nSerialType = 0;
    int m_nBaudRate = 0;
    int m_nDataBit = 0;
    int m_nVerifyBit = 0;
    int m_nStopBit = 0;

    // Defaults a port copies for the panel's driver.
    int m_nTimeout = 0;
    int m_nProtocolTimeout1 = 0;
    int m_nProtocolTimeout2 = 0;
    int m_nPackMaxWord = 0;
    int m_nPackMaxBit = 0;
    int m_nWordInterval = 0;
    int m_nBitInterval = 0;
    int m_nCommInterval = 0;

    std::vector<PLCRegType> m_BitRegs;
    std::vector<PLCRegType> m_WordRegs;
    std::vector<PLCRegType> m_DWordRegs;

private:
    // Where a named type sits: its list (the width) and its index there.
    // Indexes rather than pointers keep copies of a configuration sound.
    struct RegRef {
        int width;
        size_t index;
    };
    std::map<CString, RegRef> m_BitRegMap;
    std::map<CString, RegRef> m_WordRegMap; // word and double-word types together
};
