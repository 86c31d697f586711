// The state of the Caps Lock, Num Lock and Scroll Lock keys, for the status
// bar's panes. Where the platform tells it (X11: the keyboard extension's
// indicators) the source reads it; where it does not (Wayland, offscreen)
// the source knows nothing and the panes stay grey. Tests give the frame a
// source of their own.
#pragma once

#include <memory>
#include <optional>

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeyState&) const = default;
};

class ILockKeySource {
public:
    virtual ~ILockKeySource() = default;
    // The keys' state now; nothing when the platform does not tell it.
    virtual std::optional<LockKeyState> Read() = 0;
};

// The source of the platform the program runs on.
std::unique_ptr<ILockKeySource> MakePlatformLockKeySource();
