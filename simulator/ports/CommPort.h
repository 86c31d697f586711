// A PLC port of the panel: the requests of the screen shown, merged into a
// few blocks that a worker thread polls round-robin together with the
// standing reads; one-shot reads; writes and read-modify-write operations
// queued by the user-interface thread. The user-interface thread never
// waits for a PLC: it reads the newest data the port holds and queues what
// it wants done. Panel registers (port byte 255) are served at once from
// panel memory on the calling thread.
//
// Two ports exist; port object i serves port number i modulo 2 (a request
// of port 2 goes to object 0 and is exchanged with port 0's settings).
//
// Threads: everything a port thread and the user-interface thread share
// (the lists, the block map, the data and state of the requests in them)
// is touched only under the port mutex (CPlatform). The port thread
// exchanges with the PLC outside the mutex, on its own copy of the request,
// and copies the result in under it. A block the thread is polling is
// marked taken; a screen change keeps such a block aside and the thread
// frees it when it is done with it. The thread stops and is joined before
// the port goes: at StopThread, when the runtime ends, or in the
// destructor.
//
// Requests the port keeps are its own copies, except a write of a request
// its owner holds (state bit 6): that request itself waits in the port
// (bit 7 set until it is written), so its owner must not touch or destroy
// it meanwhile; IsWriteWaiting tells when it is free again.
#pragma once

#include "AddressRef.h"
#include "CommRequest.h"
#include "IntrusiveList.h"
#include "OrderedMap.h"
#include "PortRecord.h"
#include "WordOp.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

class CPanelMemory;
class CPlatform;
class CProjectImage;
class CSimPlcMemory;
class CStatusLine;
class IClock;
class IPlcDriver;

class CCommPort {
public:
    // Flags word.
    static constexpr uint32_t kPolling = 1u << 0;
    static constexpr uint32_t kBlocksCurrent = 1u << 8; // the block list is the current polled list
    static constexpr uint32_t kCutOff = 1u << 12;
    static constexpr int kFailureShift = 16; // bits 16-23: consecutive failures
    static constexpr uint32_t kFailureMask = 0xFFu << kFailureShift;

    enum ReadType { kReadElement = 0, kReadStanding = 1, kReadOneShot = 2 };
    static constexpr int kWriteTries = 3;
    static constexpr uint32_t kIdleSleepMs = 10;
    static constexpr uint32_t kTurnSleepMs = 1;

    CCommPort();
    ~CCommPort();
    CCommPort(const CCommPort&) = delete;
    CCommPort& operator=(const CCommPort&) = delete;

    // The port number this object serves (0 or 1); -1 until set.
    int GetNumber() const { return m_nNumber.load(); }
    void SetNumber(int number) { m_nNumber.store(number); }
    // Its record in the image (all zeros when the image has none).
    PortRecord GetRecord() const;

    // --- user-interface thread ---

    // Copies the newest data of `request` into at most `length` bytes and
    // decodes it. Type 0 from the block containing it, type 1 from the
    // first standing read containing it, type 2 from its answered one-shot
    // read (which is then dropped). The request's status becomes that of
    // the data's source. Returns the bytes delivered; 0 when none (also
    // for a one-shot read that failed).
    uint32_t Read(CCommRequest& request, void* destination, size_t length, int type);
    // Type 0: an element request, kept in key order until the blocks are
    // built. Type 1: a standing read, polled on its own. Type 2: a one-shot
    // read. Panel registers and requests of no units are never queued.
    // False when nothing was queued.
    bool Queue(const CCommRequest& request, int type);
    // Encodes `length` bytes of `data` and writes them: panel registers at
    // once, others through the port thread. False when the write was not
    // taken (a port that is not started or cut off takes none, and no port
    // takes a request of no units).
    bool Write(CCommRequest& request, const void* data, size_t length);
    // A read-modify-write operation of a function key.
    bool WriteOp(CCommRequest& request, const WordOp& op);
    // Whether a write of `request` (one its owner holds) is still waiting.
    bool IsWriteWaiting(const CCommRequest& request) const;
    // Whether a one-shot read of `request` is waiting, running or answered.
    bool IsOneShotPending(const CCommRequest& request) const;

    // Screen changes: the element requests are emptied before the new
    // screen loads; after it loaded the old blocks are dropped; after its
    // first refresh the blocks are built and polling starts.
    void ClearElementRequests();
    void RebuildAfterScreenChange();
    void BuildBlocks();
    void StartPolling();
    void StopPolling();

    uint32_t GetFlags() const { return m_nFlags.load(); }
    bool IsCutOff() const { return (GetFlags() & kCutOff) != 0; }
    int GetFailureCount() const { return static_cast<int>((GetFlags() & kFailureMask) >> kFailureShift); }

    // Starts the worker thread (false when it runs already). The thread
    // makes the initialisation calls and then polls until stopped.
    bool StartThread();
    // Starts the port without a thread: Pump does the work.
    bool StartSynchronous();
    bool IsStarted() const { return m_bStarted.load(); }
    bool IsThreadRunning() const { return m_thread.joinable(); }
    // Asks the thread to stop and joins it; the port is no longer started.
    void StopThread();
    // Only asks: the thread ends after the driver call or rest it is in.
    void RequestStop() { m_bStop.store(true); }
    // Synchronous mode: the initialisation calls on the first pump, then
    // at most `maxSteps` poll steps, ending early at a step that did
    // nothing. Returns the steps that did something; 0 when the port is
    // not started synchronously.
    int Pump(int maxSteps);

    // --- port thread (or Pump) ---

    // One poll step: writes, operation writes, one-shot reads, then one
    // polled block or standing read. Nothing while the port is cut off.
    // Returns whether it did anything.
    bool Poll();
    // Exchanges `request` (owned by the caller, not shared) with the PLC in
    // packets: 0 read, 1 write. Sets and returns its status (0, 2, 3);
    // reports to the status line, counts failures towards the cut-off and,
    // after a write, puts the data into the standing reads and the block
    // that contain it.
    uint32_t Exchange(CCommRequest& request, int operation);

    // --- for tests ---
    size_t GetBlockCount() const;
    std::vector<RequestKey> GetBlockKeys() const;
    size_t GetElementRequestCount() const { return m_elementRequests.size(); }
    size_t GetOldBlockCount() const;
    size_t GetWaitingWriteCount() const;
    // The turns the port thread has finished since the port was made.
    uint64_t GetTurnCount() const { return m_nTurns.load(); }
    // Sets the clock and driver that Exchange uses without starting the port.
    void UseServices(std::shared_ptr<IPlcDriver> driver, std::shared_ptr<IClock> clock);

private:
    struct OneShot {
        const CCommRequest* origin; // compared only, never used
        std::unique_ptr<CCommRequest> request;
    };
    struct OperationWrite {
        std::unique_ptr<CCommRequest> request;
        WordOp op;
    };
    static constexpr uint32_t kAbandoned = 0xFFu; // an exchange cut short by a stop

    uint32_t SettingsFlags() const;
    bool IsStopping() const { return m_bStop.load(); }
    void TakeServices();
    void Initialise();
    void ThreadMain();
    bool MayQueueWrite() const;
    // The poll step's parts.
    bool ExecuteWrites();
    bool ExecuteOperations();
    bool ExecuteOneShots();
    bool PollNext();
    uint32_t TransferPackets(CCommRequest& request, int operation);
    int CallDriver(const CAddressRef* address, uint32_t count, uint8_t* buffer, size_t length, int operation);
    int CallWithRetries(const CAddressRef& address, uint8_t* buffer, size_t length, int operation);
    // The port's pauses and its turn's rest are owed rather than slept at
    // once: the next exchange waits them together with its own time, or the
    // thread waits them in one go at the end of a turn that reached no PLC.
    // Each wait wakes the thread, and the simulator is meant to idle
    // quietly. What is owed is at most the last driver call's pause and two
    // turns' rests with the idle rest.
    void OweRest(uint32_t ms) { m_owedRestMs += ms; }
    void PayRest();
    void CountFailure();
    // Under the mutex: the written data into the standing reads and the
    // block that contain the request.
    void WriteThrough(const CCommRequest& request);
    void FreeQueuedWrite(CCommRequest* request);

    std::atomic<int> m_nNumber{-1};
    std::atomic<uint32_t> m_nFlags{0};
    CPlatform* m_pPlatform;
    CProjectImage* m_pImage;
    CPanelMemory* m_pPanelMemory;
    CStatusLine* m_pStatusLine;
    CSimPlcMemory* m_pPlcMemory;

    // User-interface thread only.
    std::vector<CAddressRef> m_elementRequests;

    // Under the port mutex.
    COrderedMap m_blockMap;
    std::vector<std::unique_ptr<CCommRequest>> m_blocks;
    std::vector<std::unique_ptr<CCommRequest>> m_oldBlocks;
    std::deque<std::unique_ptr<CCommRequest>> m_standingReads; // newest first
    size_t m_nPollIndex = 0;
    std::deque<OneShot> m_oneShotsWaiting;  // newest first
    std::deque<OneShot> m_oneShotsRunning;  // taken by the poll step
    std::deque<OneShot> m_oneShotsAnswered; // newest first
    CIntrusiveList m_writesWaiting;         // newest at the front
    CIntrusiveList m_writesExecuting;       // in the order queued
    std::deque<OperationWrite> m_operations; // newest first

    // Set while the port is stopped; read by the port thread.
    std::shared_ptr<IPlcDriver> m_pDriver;
    std::shared_ptr<IClock> m_pClock;
    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bStop{false};
    bool m_bSynchronous = false;
    bool m_bInitialised = false;
    uint32_t m_owedRestMs = 0;   // port thread only
    uint64_t m_nDriverCalls = 0; // port thread only
    std::atomic<uint64_t> m_nTurns{0};
    std::thread m_thread;
};

// Port object 0 or 1 of the current runtime (index modulo 2).
CCommPort& GetCommPort(int index);
// The port object of a request (its port byte modulo 2).
CCommPort& GetRequestPort(const CCommRequest& request);
// Starts port 0 or 1 (others: false) threaded or synchronously as the
// platform says. The program calls StartPortThreads right after the image
// loaded: every port record of the image's two slots whose port number is
// 0 or 1 starts its port.
bool StartPortThread(int port);
void StartPortThreads();
// Stops and joins both ports' threads; both are asked first, so they wind
// down together.
void StopPortThreads();
// Synchronous mode: pumps both ports, at most `maxSteps` steps each.
int PumpPorts(int maxSteps);
