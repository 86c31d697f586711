/*
 * Sets up addresses and makes common elements for projects built in code. Each address function
 * calls Init first, with the address kind and false for the PLC or true for the panel, and then
 * fills in the fields that kind needs.
 */
#include "ProjectBuilding.h"

void PlcBit(CAddr& address, const char16_t* reg, int number)
{
    address.Init(kAddrBit, false);
    address.m_strRegName = reg;
    address.m_bBitInWord = 0;
    address.m_nAddress = number;
}

void PlcWord(CAddr& address, const char16_t* reg, int number)
{
    address.Init(kAddrWord, false);
    address.m_strRegName = reg;
    address.m_nAddress = number;
}

void PanelBit(CAddr& address, int word, int bit)
{
    address.Init(kAddrBit, true);
    address.m_nAddress = word;
    address.m_nBit = bit;
}

void PanelWord(CAddr& address, int word)
{
    address.Init(kAddrWord, true);
    address.m_nAddress = word;
}

std::unique_ptr<CStaticText> DotText(const CString& text, int sizeIndex)
{
    auto element = std::make_unique<CStaticText>();
    element->SetDotFont(true);
    element->SetSizeIndex(sizeIndex);
    element->SetText(text);
    return element;
}

std::unique_ptr<CFunckeyGE> JumpKey(int code, int jumpKind, int screen)
{
    auto key = std::make_unique<CFunckeyGE>();
    key->SetKeyCode(code);
    key->SetActionKind(kActionJump);
    key->m_JumpFrame.m_JumpKind = jumpKind;
    // The target is narrowed to a signed 16-bit number, so a screen above 32767 would not arrive
    // unchanged.
    key->m_JumpFrame.m_Screen = static_cast<int16_t>(screen);
    key->SetSizeIndex(1);
    return key;
}
