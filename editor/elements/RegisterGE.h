// The register field: shows one register as a number in one of six display
// types and, with input enabled, lets the operator enter a new value,
// bounded by limits (constants, or two more registers read at run time),
// scaled linearly and guarded by a password level. Its size follows from a
// sample text of its digits; the user never sets it.
#pragma once

#include "Addr.h"
#include "GraphElement.h"

#include <cstdint>

// Display types of the field: the numeric data types, then the password.
enum RegisterDisplayType {
    kRegisterSigned = 0,
    kRegisterUnsigned = 1,
    kRegisterHex = 2, // hexadecimal or BCD
    kRegisterFloat = 3,
    kRegisterDouble = 4,
    kRegisterPassword = 5,
};

// Alignment of the value in the field on the panel.
enum RegisterAlignment { kRegisterAlignLeft = 0, kRegisterAlignRight = 1, kRegisterAlignCentre = 2 };

class CRegisterGE : public CGraphElement {
public:
    // Signed decimal, four integer digits, 16-pixel characters, right
    // aligned, no input; all three addresses word addresses on the first
    // used port of the open project.
    CRegisterGE();

    const char* GetClassName() const override { return "CRegisterGE"; }
    // After the base part: version 5, display type, digits and data width,
    // leading zeros, size index, input, password level, limits and their
    // constants, scaling and its two values, alignment (from version 2,
    // else right), keep-level (from 3, else off), limits from addresses
    // (from 4, else off), the value's address and, from version 5, the
    // lower and upper limit addresses. Later versions read as version 5.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, every field and the three addresses.
    void CopyFrom(const CGraphElement& other) override;
    // The common part with the value's address shown and a text table, the
    // format record (format word, then limits and scale values when on),
    // the access word, the character-set table and, for limits read from
    // registers, the lower and upper limit records.
    void CompileForDspPrm(CByteArray& image) override;
    // The sample text from the top-left corner on the LCD background, at
    // the field's own size; then the name.
    void Draw(CRaster& dc) override;
    // Only the value's address: the limit addresses keep their ports.
    void RebindAddress() override { m_Addr.RefreshRegister(); }
    void SwapPort(int portA, int portB) override { m_Addr.SwapPort(portA, portB); }
    // Out of the focus chain while input is off; in it otherwise, at place 1
    // when no place was given.
    int GetFocusOrder() const override;

    // The text that stands for the widest value the field shows.
    CString SampleText() const;
    // Height from the size index; width that of the sample text in the dot
    // font of that height, or in "宋体" measured at 24 and 32 pixels.
    void RecalcSize();
    // The format word of the compiled block.
    uint32_t FormatWord() const;

    void SetDisplayType(int type) { m_DisplayType = type; }
    int GetDisplayType() const { return m_DisplayType; }
    void SetIntDigits(uint8_t digits) { m_IntDigits = digits; }
    uint8_t GetIntDigits() const { return m_IntDigits; }
    void SetDecDigits(uint8_t digits) { m_DecDigits = digits; }
    uint8_t GetDecDigits() const { return m_DecDigits; }
    void SetLeadingZeros(bool on) { m_LeadingZeros = on ? 1 : 0; }
    bool GetLeadingZeros() const { return m_LeadingZeros != 0; }
    // Also gives the field the size of its sample text at the new height.
    void SetSizeIndex(int index);
    int GetSizeIndex() const { return m_SizeIndex; }
    void SetInputEnable(bool on) { m_InputEnable = on ? 1 : 0; }
    bool GetInputEnable() const { return m_InputEnable != 0; }
    void SetPasswordLevel(uint8_t level) { m_PasswordLevel = level; }
    uint8_t GetPasswordLevel() const { return m_PasswordLevel; }
    void SetAlignment(int alignment) { m_Alignment = alignment; }
    int GetAlignment() const { return m_Alignment; }

    // Members after the base part, in declaration order.
    CAddr m_Addr;
    CAddr m_LowerLimitAddr;
    CAddr m_UpperLimitAddr;
    int m_DisplayType = kRegisterSigned;
    uint8_t m_IntDigits = 4;    // 0..10
    uint8_t m_DecDigits = 0;    // 0..10
    uint8_t m_DataWidth = 0;    // 0 one word, 1 double word, 2 four words
    int m_LeadingZeros = 0;
    int m_SizeIndex = 2;        // into {8, 12, 16, 24, 32} pixels
    int m_InputEnable = 0;
    uint8_t m_PasswordLevel = 0; // 0..8
    int m_LimitEnable = 0;
    int m_LimitByAddress = 0;
    double m_UpperLimit = 9999.0; // also the raw upper bound of scaling
    double m_LowerLimit = 0.0;    // also the raw lower bound of scaling
    int m_ScaleEnable = 0;
    double m_ScaleUpper = 9999.0;
    double m_ScaleLower = 0.0;
    int m_Alignment = kRegisterAlignRight;
    int m_KeepLevel = 0;

private:
    // The record holding every character the field can show, stored once
    // per character set, size and face.
    uint32_t CompileCharacterSet(CByteArray& image) const;
};
