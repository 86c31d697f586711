// The CAN port of the project: a use flag, its port number and a protocol
// id. It compiles nothing, and register addresses are never offered on it.
#pragma once

#include "Archive.h"
#include "ByteArray.h"

#include <cstdint>

class CPortCan : public CObject {
public:
    // Stored form: the version word 1 and the use flag; a used port adds its
    // number and protocol id. Reading ignores the version word.
    void Serialize(CArchive& ar) override;
    const char* GetClassName() const override { return "CPortCan"; }

    // The CAN port has no record in the image.
    void CompileForDspPrm(CByteArray&) const {}
    bool HasPLC() const { return false; }

    int32_t m_bEnable = 0;
    int32_t m_nPort = 0; // 3
    int32_t m_nPlcId = 0;
};
