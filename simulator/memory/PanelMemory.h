// The panel's own registers and the desktop services that stand in for the
// panel's hardware: the word registers LW 0-255 in memory, the retentive
// word registers RW 0-511 in the retentive file, the panel clock (LW247-
// LW252 follow it; writing them moves it), the buzzer and the repaint
// request to the window.
//
// System words: LW246 control bits (bit 1 skip enter/leave actions of
// function keys around returns and pop-ups; bits 2-5 fault injection of the
// simulated PLC), LW247-LW252 year (full), month, day, hour, minute,
// second, LW253 the current password level, LW254-LW255 the password entry
// (a word write to LW254 marks an entry as pending). The password entry is
// never logged.
//
// Register ids: 255 LW and 249 LW.B address the LW words, 254 RW and 248
// RW.B the retentive file. Bit address a is bit a mod 16 of word a / 16.
// Every access is range-checked over its whole span; one that does not fit
// (or a double-word register, which the panel does not serve) moves
// nothing and gives 0. The user-interface thread and the port threads may
// both call in; one mutex guards the words and the file.
#pragma once

#include "AddressRef.h"
#include "PanelClock.h"
#include "RetentiveFile.h"
#include "WordOp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CCommRequest;

// The panel's buzzer on the desktop. Beep must not block.
class IBeeper {
public:
    virtual ~IBeeper() = default;
    virtual void Beep(unsigned frequencyHz, unsigned milliseconds) = 0;
};

class CPanelMemory {
public:
    static constexpr int kWordCount = 256;
    static constexpr int kRetentiveWordCount = 512;
    enum SystemWord {
        kWordControl = 246,
        kWordYear = 247,
        kWordMonth = 248,
        kWordDay = 249,
        kWordHour = 250,
        kWordMinute = 251,
        kWordSecond = 252,
        kWordLevel = 253,
        kWordPassword = 254,
    };

    // Copies the register's value (word registers: its bytes as stored;
    // bit registers: bit i at bit i mod 8 of byte i / 8) into at most
    // `length` bytes. Returns the bytes (word) or bits (bit registers)
    // moved; 0 when nothing was read.
    uint32_t Read(const CAddressRef& address, void* destination, size_t length);
    // Stores at most `length` bytes of `source` (laid out as Read gives
    // them). Bits of a word that the request does not cover stay as they
    // were. Returns the bytes or bits moved.
    uint32_t Write(const CAddressRef& address, const void* source, size_t length);
    uint32_t Read(const CCommRequest& request, void* destination, size_t length);
    uint32_t Write(const CCommRequest& request, const void* source, size_t length);
    // Read, ApplyWordOp, and write when it stores; true when it stored.
    bool WriteOp(const CAddressRef& address, const WordOp& op);
    bool WriteOp(const CCommRequest& request, const WordOp& op);

    // LW n directly (0 and nothing stored outside 0..255). The 32-bit forms
    // cover LW n (low half) and LW n + 1. These never mark a password entry.
    uint16_t GetRegister(int n) const;
    void SetRegister(int n, uint16_t value);
    uint32_t GetRegister32(int n) const;
    void SetRegister32(int n, uint32_t value);

    bool IsPasswordEntryPending() const;
    void ClearPasswordEntryPending();

    // One idle pass of the clock registers: a change of LW247-LW252 since
    // they were last seen sets the panel clock from them (year = 1900 +
    // ((LW247 mod 256) - 108) mod 256; a time that is not valid is
    // ignored); every 10 ticks the registers are loaded from the clock.
    void SyncClock();
    // {second, minute, hour, day, month, year - 1900 modulo 256}.
    void GetClock(uint8_t time[6]) const;
    // The same bytes (year = byte + 1900); false when the time is refused.
    bool SetClock(const uint8_t time[6]);
    CPanelClock& GetPanelClock() { return m_clock; }
    void SetHostClock(std::shared_ptr<IClock> clock) { m_clock.SetHostClock(std::move(clock)); }

    // One tone of 1000 Hz for 100 ms, unless the panel settings turn the
    // buzzer off. Silent until a beeper is given.
    void Buzz();
    void SetBeeper(std::shared_ptr<IBeeper> beeper) { m_pBeeper = std::move(beeper); }
    const std::shared_ptr<IBeeper>& GetBeeper() const { return m_pBeeper; }

    // Asks the window to repaint (no erase).
    void RequestRepaint();
    void SetRepaintHandler(std::function<void()> handler) { m_repaint = std::move(handler); }

    // The retentive file, its path made from the image's path on first use.
    CRetentiveFile& GetRetentiveFile();

private:
    enum class Store { None, Words, Retentive };
    // Which store serves the register and how many words it has.
    static Store StoreOf(const CAddressRef& address, int& wordCount);
    // Reads or writes `count` words from word `first` of the store (the
    // caller holds the lock and has range-checked them).
    bool LoadWords(Store store, uint32_t first, uint32_t count, uint8_t* bytes);
    bool SaveWords(Store store, uint32_t first, uint32_t count, const uint8_t* bytes);
    CRetentiveFile& RetentiveFileLocked();

    mutable std::mutex m_mutex;
    uint8_t m_words[2 * kWordCount] = {}; // LW, little-endian
    uint32_t m_nFlags = 0;                // bit 0: a password entry is pending
    uint8_t m_clockCopy[12] = {};         // LW247-LW252 as last seen
    CPanelClock m_clock;
    CRetentiveFile m_retentive;
    bool m_bRetentivePathMade = false;
    std::shared_ptr<IBeeper> m_pBeeper;
    std::function<void()> m_repaint;
};

// The panel memory of the current runtime.
CPanelMemory& GetPanelMemory();
