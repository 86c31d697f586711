/*
 * Answers port calls from the simulated PLC memory, unless the panel's control word, read afresh
 * on every call, injects a fault.
 */
#include "PlcDriver.h"

#include "Clock.h"
#include "PanelMemory.h"
#include "SimPlcMemory.h"

int InjectedFault(uint16_t controlWord, int port)
{
    struct Pair {
        int port;
        int result;
    };
    // The order is the priority within a port: with control word 0x0C, bits 2 and 3 are both set
    // and port 0 gets the timeout.
    static constexpr Pair kPairs[4] = {{0, kPlcTimeout}, {0, kPlcError}, {1, kPlcTimeout}, {1, kPlcError}};
    for (int i = 0; i < 4; ++i)
        if ((controlWord >> (2 + i) & 1) && kPairs[i].port == port)
            return kPairs[i].result;
    return kPlcOk;
}

CSimPlcDriver::CSimPlcDriver(CPanelMemory& panelMemory, CSimPlcMemory& plcMemory, std::shared_ptr<IClock> clock)
    : m_panelMemory(panelMemory), m_plcMemory(plcMemory), m_pClock(std::move(clock))
{
}

int CSimPlcDriver::Call(const PlcCall& call)
{
    if (const int fault = InjectedFault(m_panelMemory.GetRegister(CPanelMemory::kWordControl), call.port)) {
        if (m_pClock && call.restMs)
            m_pClock->Sleep(call.restMs);
        return fault;
    }
    if (m_pClock)
        m_pClock->Sleep(call.restMs + kCallMs);
    // The initialisation calls end here, after their wait, because they carry neither address nor
    // buffer.
    if (!call.address || !call.buffer)
        return kPlcTimeout;
    // The address holds a 16-bit count; without this check the cast below would turn 65536 into 0.
    if (call.count > 0xFFFF)
        return kPlcError;
    const CAddressRef& from = *call.address;
    const CAddressRef address(0, static_cast<uint8_t>(call.port), from.GetStation(), from.GetRegId(), from.GetType(),
                              static_cast<uint16_t>(call.count), from.GetAddress());
    // Stays false for an operation that is neither read nor write, which therefore answers error.
    bool done = false;
    if (call.operation == kPlcRead)
        done = m_plcMemory.Read(address, call.buffer, call.length);
    else if (call.operation == kPlcWrite)
        done = m_plcMemory.Write(address, call.buffer, call.length);
    return done ? kPlcOk : kPlcError;
}
