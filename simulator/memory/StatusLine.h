// The status line: system messages and communication errors shown in a
// blinking box in the middle of the LCD.
//
// System messages 4 to 15 are raised and cleared by the runtime (4 "Data
// Invalid" clears itself 30 ticks after it is first seen; 5 "No User Data");
// the highest raised one is shown. Communication errors come from the port
// threads as events (1 success, 3 timeout, 4 error) through one pending
// slot: an event posted while another is pending is dropped. Each port and
// station that reported keeps counters of timeouts (kind 1) and errors
// (kind 2) that stop at their thresholds (10, 10; kind 3: 1); a counter at
// its threshold shows the port's error text, for the port's display time
// (port record byte 33 in seconds, counted as 10 ticks each; 0 = always).
// A success clears that station's counters.
//
// Texts are 8-bit: English, or Chinese as GBK bytes when the panel settings
// ask for Chinese (flag bit 6 clear). Their byte lengths size the box: n
// bytes give a box 6n + 6 pixels wide and 16 high.
//
// Everything runs on the user-interface thread except PostCommEvent and
// PostCutOffNotice, which the port threads call.
#pragma once

#include "PanelGeometry.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSurface;

// The box of a message of `length` bytes on a display of the given size:
// 6 x length + 6 pixels wide, 16 high, centred.
PanelRect GetMessageLine(int length, int displayWidth, int displayHeight);

// The texts as the panel shows them (8-bit, GBK for Chinese). Kind 1
// timeout and 2 error take the port and the station; system messages 4 and
// 5 have texts, every other kind an empty one.
std::string FormatCommErrorText(int kind, int port, int station, bool english);
std::string GetSystemMessageText(int message, bool english);

class CStatusLine {
public:
    enum CommEvent { kEventSuccess = 1, kEventTimeout = 3, kEventError = 4 };
    enum Kind { kKindNone = 0, kKindTimeout = 1, kKindError = 2, kKindOther = 3 };
    enum SystemMessage { kMessageDataInvalid = 4, kMessageNoUserData = 5 };
    static constexpr int kFirstMessage = 4;
    static constexpr int kLastMessage = 15;
    static constexpr uint32_t kDataInvalidTicks = 30;
    static constexpr uint32_t kBlinkTicks = 4;

    // One port and station that reported.
    struct Entry {
        int port = 0;
        int station = 0;
        uint32_t counters[3] = {}; // kinds 1, 2, 3
        bool bStamped = false;     // the display time runs from `stamp`
        uint32_t stamp = 0;
    };

    static uint32_t Threshold(int kind);

    // Raise or clear system message n (4..15; others are ignored).
    void Post(int n);
    void Clear(int n);
    bool IsRaised(int n) const;

    // From the port threads: kind 1 success, 3 timeout, 4 error. Dropped
    // while an earlier event is pending.
    void PostCommEvent(int kind, int port, int station);
    bool HasPendingEvent() const { return m_pending.load() != 0; }
    // From a port that cut itself off after its retries: the next update
    // re-evaluates the error shown.
    void PostCutOffNotice(int port);

    // The idle-pass step: expiry of "Data Invalid", blinking, the pending
    // event, cut-off notices, then the kind to show.
    void Update();
    // The redraw step: while the text is not empty and the blink phase is
    // on, clears the box and draws the text in the built-in fonts.
    void Draw(CSurface& surface) const;
    // After a screen change or a cut-off: while a communication error is
    // shown, the first entry (newest first) within its display time gives
    // the kind shown; when it has an error to show, its station's pending
    // failure is dropped and its counters at their thresholds go down by
    // one, so the error shows again only when the station fails once more.
    // An entry with nothing to show leaves every counter as it is.
    void Reevaluate();
    // The text of the kind shown. For an error: every entry within its
    // display time with a counter at its threshold writes its text, newest
    // first, so the oldest of them wins; an entry whose time has run out
    // no longer counts, as it no longer counts for the kind.
    std::string GetText() const;

    int GetShownKind() const { return m_nShownKind; }
    bool IsBlinkOn() const { return (m_nMessages & 1) != 0; }
    const std::vector<Entry>& GetEntries() const { return m_entries; } // newest first

    // Where the display manager hears of a box to redraw; the box lies on
    // the LCD (its size from the LCD device).
    void SetInvalidateHandler(std::function<void(const PanelRect&)> handler) { m_invalidate = std::move(handler); }

private:
    static uint32_t PackEvent(int kind, int port, int station);
    // The lowest kind whose counter is at its threshold, 0 when none.
    static int EntryKind(const Entry& entry);
    // Whether the entry is still within its display time; with `stamp`, an
    // entry seen for the first time starts its time now.
    bool IsWithinDisplayTime(Entry& entry, bool stamp) const;
    bool IsWithinDisplayTime(const Entry& entry) const;
    // The first entry (newest first) with a counter at its threshold that
    // is within its display time; null when none.
    Entry* FindShownEntry();
    Entry& FindOrAddEntry(int port, int station);
    void ApplyEvent(uint32_t event);
    void ChooseKind();
    void InvalidateBox(size_t length) const;

    uint32_t m_nMessages = 0; // bit 0 blink phase, bit n message n raised
    std::vector<Entry> m_entries;
    int m_nShownKind = kKindNone;
    std::string m_strShown; // the text when the kind was last chosen
    bool m_bDataInvalidSeen = false;
    uint32_t m_nDataInvalidSeen = 0;
    std::atomic<uint32_t> m_pending{0};
    std::atomic<uint32_t> m_cutOffNotices{0}; // bit per port
    std::function<void(const PanelRect&)> m_invalidate;
};

// The status line of the current runtime.
CStatusLine& GetStatusLine();
