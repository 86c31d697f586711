/*
 * Queues every key click before the run starts, then lets the session run on past the last click
 * at tick keyCount + 1.
 */
#include "FuzzRuntime.h"

#include "QwrunSession.h"
#include "Runtime.h"

namespace fuzz {

void RunImage(const std::string& path, const uint8_t* keys, size_t keyCount)
{
    CRuntime runtime;
    CQwrunSession session;
    session.Start(path);
    for (size_t i = 0; i < keyCount; ++i)
        session.AddPress(keys[i] % 32 + 1, static_cast<int>(i) + 2);
    session.Run(static_cast<int>(keyCount) + 3);
}

} // namespace fuzz
