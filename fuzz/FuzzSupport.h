// What every fuzz target shares: the entry point libFuzzer calls (and the
// corpus replay of the normal build calls the same way), a message sink
// that keeps nothing, and scratch files for readers that take a path.
#pragma once

#include "ByteArray.h"
#include "Messages.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Answers every message with its first button and keeps nothing, so long
// runs stay small and quiet.
class SilentMessageSink : public IMessageSink {
public:
    MessageAnswer Show(const CString&, MessageButtons buttons, MessageIcon, const CString&) override
    {
        return FirstButton(buttons);
    }
};

// Installs the silent sink for the whole process (once).
void SilenceMessages();

// A file named `name` in a folder of this process's own; the same path for
// the same name.
std::string ScratchPath(const std::string& name);
// Writes the bytes to ScratchPath(name) and returns that path.
std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size);

} // namespace fuzz
