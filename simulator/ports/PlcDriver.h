// What the ports require of a PLC driver, and the one driver the simulator
// has: the simulated PLC memory behind both ports.
//
// A call carries the packet's register (station, register id, type and
// first address of the request, the packet's unit count), a buffer, the
// port number of the port's record and the operation: 0 read into the
// buffer, 1 write the buffer, 2 and 3 the two initialisation calls (no
// register, no buffer). The result is 0 ok, 2 timeout or 3 error.
#pragma once

#include "AddressRef.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CPanelMemory;
class CSimPlcMemory;
class IClock;

struct PlcCall {
    const CAddressRef* address = nullptr; // null for the initialisation calls
    uint32_t count = 0;                   // registers (bits for bit registers) of the packet
    uint8_t* buffer = nullptr;            // null for the initialisation calls
    size_t length = 0;                    // bytes at `buffer`
    int port = 0;
    int operation = 0;
    // What the port still owes the line before this exchange (its pause
    // after the last exchange, its turn): the driver waits it before its own
    // time, so that one wait stands for the port's consecutive ones.
    uint32_t restMs = 0;
};

enum PlcResult { kPlcOk = 0, kPlcTimeout = 2, kPlcError = 3 };
enum PlcOperation { kPlcRead = 0, kPlcWrite = 1, kPlcInit1 = 2, kPlcInit2 = 3 };

class IPlcDriver {
public:
    virtual ~IPlcDriver() = default;
    // Called from a port's thread; both ports may call at once. Waits the
    // call's `restMs` first, whatever the result.
    virtual int Call(const PlcCall& call) = 0;
};

// The simulated PLC. Fault injection comes first: LW246 bits 2 to 5 select
// (port 0, timeout), (port 0, error), (port 1, timeout), (port 1, error),
// and the first selected pair of the call's port decides the result at
// once (after the call's rest). Otherwise the call takes its rest and 100 ms
// (one wait on the clock), the
// initialisation calls answer timeout, and a read or write moves the
// packet between the buffer and the simulated memory of (register id,
// call's port, station).
class CSimPlcDriver : public IPlcDriver {
public:
    static constexpr uint32_t kCallMs = 100;

    CSimPlcDriver(CPanelMemory& panelMemory, CSimPlcMemory& plcMemory, std::shared_ptr<IClock> clock);
    int Call(const PlcCall& call) override;

private:
    CPanelMemory& m_panelMemory;
    CSimPlcMemory& m_plcMemory;
    std::shared_ptr<IClock> m_pClock;
};

// The fault LW246 injects for a call on `port` (0 none, 2 timeout, 3 error).
int InjectedFault(uint16_t controlWord, int port);
