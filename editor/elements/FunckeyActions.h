// The three actions a function key can perform: jump to a screen, set or
// change a bit, set or change a word. A key owns one of each and its action
// kind chooses which one is used. The editor only stores and compiles them;
// the panel gives each mode its meaning.
#pragma once

#include "Archive.h"

#include <cstdint>
#include <memory>

// What a screen-jump key does.
enum JumpKind {
    kJumpToScreen = 0,
    kJumpBack = 1,         // the previous screen
    kJumpPassword = 2,     // the password screen
    kJumpAlarmList = 3,    // the alarm-list screen
};
inline constexpr int kJumpKindCount = 4;

// Bit modes: set ON, set OFF, invert, momentary, then ON/OFF when the
// screen is entered or left.
inline constexpr int kBitModeCount = 8;

// Word modes.
enum WordMode {
    kWordSet = 0,
    kWordAdd = 1,
    kWordSubtract = 2,
    kWordIncrease = 3,      // repeating while held
    kWordDecrease = 4,      // repeating while held
    kWordSetOnEnter = 5,
    kWordSetOnLeave = 6,
    kWordAddWrap = 7,
    kWordIncreaseWrap = 8,  // repeating while held
};
inline constexpr int kWordModeCount = 9;

class CJumpFrame : public CObject {
public:
    const char* GetClassName() const override { return "CJumpFrame"; }
    // Version 1, the screen (16 bits), the jump kind; the version read is
    // not used.
    void Serialize(CArchive& ar) override;
    virtual std::unique_ptr<CJumpFrame> Clone() const;
    virtual void CopyFrom(const CJumpFrame& other);

    int m_JumpKind = kJumpToScreen;
    int16_t m_Screen = 1;
};

class CBitSet : public CObject {
public:
    const char* GetClassName() const override { return "CBitSet"; }
    // Version 1, the mode; the version read is not used.
    void Serialize(CArchive& ar) override;

    int m_Mode = 0;
};

class CWordSet : public CObject {
public:
    const char* GetClassName() const override { return "CWordSet"; }
    // Version 1, mode, value, limit, delay, speed, immediate flag; the
    // version read is not used.
    void Serialize(CArchive& ar) override;

    int m_Mode = kWordSet;
    int m_Value = 0;
    int m_Limit = 0;
    int m_Delay = 1;       // tenths of a second before the first repeat
    int m_Speed = 1;       // tenths of a second between repeats
    int m_bImmediate = 0;  // one step at once when the key goes down
};

// Registers the three action classes for reading archives.
void RegisterFunckeyActionClasses(CClassRegistry& registry);
