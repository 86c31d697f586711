// The simulator's runtime without a window, as qwrun drives it: the start
// order of the simulator (LCD, image, ports, display manager), then timer
// ticks with one idle pass each and no real waits. The ports run
// synchronously; each tick pumps them a few steps, about what a real port
// does in 95 ms.
#pragma once

#include <string>

class CQwrunSession {
public:
    static constexpr int kLcdWidth = 192;
    static constexpr int kLcdHeight = 64;
    static constexpr int kPortStepsPerTick = 8;

    // Starts the runtime of the current CRuntime on `image`; false when the
    // image was refused (the runtime still runs, as the simulator does).
    bool Start(const std::string& image);
    // `ticks` times: one tick, the ports' steps, one idle pass.
    void Run(int ticks);
    // The LCD as the user sees it, as PNG; false with `error` set.
    bool WriteLcd(const std::string& path, std::string& error) const;
};
