// Panel images and drivers for the port tests: an image with a settings
// block and port records whose fields the test chooses, a driver that
// records its calls and answers from a script, and a clock that never
// waits.
#pragma once

#include "ByteArray.h"
#include "Clock.h"
#include "PlcDriver.h"
#include "ProjectImage.h"
#include "TestImage.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace porttest {

// The port record's fields the ports read; the rest as the editor writes them.
struct Record {
    uint8_t port = 0;
    uint8_t slave = 1;
    uint16_t maxWords = 64;
    uint16_t maxBits = 256;
    uint8_t wordGap = 4;
    uint8_t bitGap = 16;
    uint8_t pause = 0;
    uint8_t display = 0;
    uint8_t retries = 10;
    uint8_t cutOff = 0;
};

inline void AppendRecord(CByteArray& image, const Record& r)
{
    const size_t at = image.size();
    testimage::AppendPortRecord(image, r.port);
    image[at + 9] = r.slave;
    image[at + 26] = static_cast<uint8_t>(r.maxWords);
    image[at + 27] = static_cast<uint8_t>(r.maxWords >> 8);
    image[at + 28] = static_cast<uint8_t>(r.maxBits);
    image[at + 29] = static_cast<uint8_t>(r.maxBits >> 8);
    image[at + 30] = r.wordGap;
    image[at + 31] = r.bitGap;
    image[at + 32] = r.pause;
    image[at + 33] = r.display;
    image[at + 34] = r.retries;
    image[at + 35] = r.cutOff;
}

// Writes the image to `path` and loads it into the current runtime.
inline bool LoadImage(const std::string& path, uint32_t settingsFlags, const std::vector<Record>& ports)
{
    CByteArray image = testimage::Start();
    testimage::BeginSection(image, CProjectImage::kSettings);
    AppendU32(image, settingsFlags);
    for (uint32_t i = 4; i < CProjectImage::kSettingsBlockSize; ++i)
        AppendU8(image, 0);
    const uint32_t table = testimage::BeginSection(image, CProjectImage::kPorts);
    AppendU32(image, static_cast<uint32_t>(ports.size()));
    for (size_t i = 0; i < ports.size(); ++i)
        AppendU32(image, 0);
    for (size_t i = 0; i < ports.size(); ++i) {
        WriteU32At(image, table + 4 + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(image.size()));
        AppendRecord(image, ports[i]);
    }
    testimage::Finish(image);
    std::ofstream(path, std::ios::binary) << testimage::Bytes(image);
    GetProjectImage().SetPath(path);
    return GetProjectImage().Load();
}

// One driver call as the driver saw it.
struct Call {
    int port = 0;
    int operation = 0;
    bool hasAddress = false;
    uint32_t address = 0;
    uint32_t count = 0;
    size_t length = 0;
    std::vector<uint8_t> written; // the buffer of a write
    uint32_t restMs = 0;          // the rest the port owed the line before it
    uint64_t atMs = 0;            // the clock's time once the rest was waited
};

// Records every call. A read fills the buffer with `Fill` (by default byte
// i of the packet = low byte of (packet address + i)); the result of call
// n is results[n] when the script has one, else 0. With a clock it waits
// each call's rest on it, as every driver must.
class RecordingDriver : public IPlcDriver {
public:
    int Call(const PlcCall& call) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        porttest::Call seen;
        if (clock && call.restMs)
            clock->Sleep(call.restMs);
        seen.restMs = call.restMs;
        seen.atMs = clock ? clock->Milliseconds() : 0;
        seen.port = call.port;
        seen.operation = call.operation;
        seen.hasAddress = call.address != nullptr;
        seen.address = call.address ? call.address->GetAddress() : 0;
        seen.count = call.count;
        seen.length = call.length;
        if (call.operation == kPlcWrite && call.buffer)
            seen.written.assign(call.buffer, call.buffer + call.length);
        const size_t n = calls.size();
        calls.push_back(seen);
        const int result = n < results.size() ? results[n] : 0;
        if (result == 0 && call.operation == kPlcRead && call.buffer) {
            for (size_t i = 0; i < call.length; ++i)
                call.buffer[i] = fill ? fill(seen.address, i) : static_cast<uint8_t>(seen.address + i);
        }
        if (during)
            during(seen);
        return result;
    }

    std::vector<porttest::Call> calls;
    std::vector<int> results;
    std::function<uint8_t(uint32_t address, size_t index)> fill;
    std::function<void(const porttest::Call&)> during; // runs inside the call, outside the port mutex
    std::shared_ptr<IClock> clock;

private:
    std::mutex m_mutex;
};

// A clock whose sleeps only give way to other threads.
class NoWaitClock : public IClock {
public:
    LocalTime Now() const override { return LocalTime(); }
    uint64_t Milliseconds() const override { return 0; }
    void Sleep(uint32_t) override { std::this_thread::yield(); }
};

} // namespace porttest
