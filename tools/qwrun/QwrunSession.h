// The simulator's runtime without a window, as qwrun drives it: the start
// order of the simulator (LCD, image, ports, display manager), then timer
// ticks with one idle pass each and no real waits. The ports run
// synchronously; each tick pumps them a few steps, about what a real port
// does in 95 ms.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CQwrunSession {
public:
    static constexpr int kLcdWidth = 192;
    static constexpr int kLcdHeight = 64;
    static constexpr int kPortStepsPerTick = 8;

    // Starts the runtime of the current CRuntime on `image`; false when the
    // image was refused (the runtime still runs, as the simulator does).
    bool Start(const std::string& image);
    // `ticks` times: one tick, the clicks due at it, the ports' steps, one
    // idle pass. Ticks count on over several runs, from 1.
    void Run(int ticks);
    // A click of key `code` taken in the pass of tick `tick` (released in
    // the next pass).
    void AddPress(int code, int tick);
    // The LCD as the user sees it, as PNG; false with `error` set.
    bool WriteLcd(const std::string& path, std::string& error) const;

private:
    std::vector<std::pair<int, int>> m_presses; // code, tick
    int m_nTick = 0;
};
