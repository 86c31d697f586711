// The two seams through which keys reach managers that live elsewhere.
//
// IKeyConsumer is the data entry's side: it is offered every key event
// before the screen, is fed the wheel while an entry runs, and tells the
// function keys about its focus mode. The data entry registers itself with
// the key scanner (CKeyScanner::SetKeyConsumer) from its constructor,
// after reaching the scanner once (GetKeyScanner()), so that the scanner is
// made first and goes last; it unregisters (null) in its destructor.
//
// IAlarmPopup is the alarm manager's side: the alarm key (code 8), the
// function keys that open the alarm list and escape on the alarm screen
// reach it. It registers the same way (CKeyScanner::SetAlarmPopup).
#pragma once

#include <cstdint>

struct PanelEvent;

class IKeyConsumer {
public:
    virtual ~IKeyConsumer() = default;
    // A key event (press or release); true when the entry took it and the
    // screen must not see it.
    virtual bool OnKey(const PanelEvent& event) = 0;
    // Whether an entry runs (wheel steps then go to it as keys 2 and 5).
    virtual bool IsActive() const = 0;
    // Whether the entry runs on the element whose key is `key`.
    virtual bool IsTarget(int32_t key) const = 0;
    // Whether the entry asked its target to be drawn again; the request is
    // forgotten.
    virtual bool TakeRedrawRequest() = 0;
    // The focus key `key` was pressed: its focus mode starts on it.
    virtual void StartFocusMode(int32_t key) = 0;
    // Whether focus mode runs on `key` and the blink phase is off: the
    // key's rectangle is then drawn inverted as the cursor.
    virtual bool ShowsFocusCursor(int32_t key) const = 0;
};

class IAlarmPopup {
public:
    virtual ~IAlarmPopup() = default;
    // Opens the alarm list as a pop-up; false when that is not allowed now.
    virtual bool OpenPopup() = 0;
    // Closes the alarm list when it is shown as a pop-up.
    virtual void ClosePopup() = 0;
};
