/*
 * Checks how data transfer tasks compile into the panel image, how they are stored and read back,
 * and how a list compares and re-binds them. Most tests start from SampleTask and change single
 * fields. Compiled runs one item through CompileForDspPrm into an empty image; the list tests go
 * through CDataTransferList, which puts the same records behind a count and one offset slot per
 * task. AppendStoredTask builds the archive bytes by hand, so Serialize is checked in each
 * direction against bytes it did not make itself. The re-binding test also sets the port reset
 * flags in the shared editor state, which RefreshRegisters reads.
 */
#include "DataTransferList.h"

#include "CatalogueHome.h"
#include "EditorState.h"
#include "Messages.h"
#include "SampleProtocolPorts.h"
#include "StoredAddr.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Init runs before the fields are set, so the values given here stand over whatever it puts there.
// The defaults of one unit and station 0 serve the panel registers; the PLC registers in these
// tests pass station 3.
CAddr MakeAddr(int kind, int port, const char16_t* name, int address, int length = 1, uint32_t station = 0)
{
    CAddr addr;
    addr.Init(kind, true);
    addr.m_nPort = port;
    addr.m_nStation = station;
    addr.m_strRegName = name;
    addr.m_nAddress = address;
    addr.m_nLength = length;
    return addr;
}

CAddr LwBit(int word, int bit)
{
    CAddr addr = MakeAddr(kAddrBit, kInternalPort, u"LW.B", word);
    addr.m_nBit = bit;
    return addr;
}

// A word transfer LW 10 -> LW 20 of 4 words on the rise of LW.B 1.2.
CDataTransferItem SampleTask()
{
    CDataTransferItem item;
    item.m_bPeriodical = 0;
    item.m_nCondition = kTransferRising;
    item.m_TriggerAddr = LwBit(1, 2);
    item.m_SourceAddr = MakeAddr(kAddrWord, kInternalPort, u"LW", 10);
    // Register name and address both differ from the source, so a mix-up of the two shows in the
    // bytes and an exchange gives another task.
    item.m_DestAddr = MakeAddr(kAddrWord, kInternalPort, u"RW", 20);
    item.m_nPeriod = 0;
    item.m_nWindowScreen = 0;
    item.m_nTimes = 0;
    item.m_nCount = 4;
    return item;
}

// The item comes by value and the image starts empty. The caller's task therefore stays as it was,
// and an offset in the returned bytes is an offset within the record.
Bytes Compiled(CDataTransferItem item)
{
    CByteArray image;
    item.CompileForDspPrm(image);
    return image;
}

class DataTransferTest : public SampleProtocolPorts {};

TEST_F(DataTransferTest, RecordHoldsSourceDestinationTriggerThenTiming)
{
    CDataTransferItem item = SampleTask();
    // No byte value occurs twice in these three fields, so a wrong byte order or exchanged fields
    // would show: 0x01020304 must come out as 04 03 02 01.
    item.m_nPeriod = 0x01020304;
    item.m_nWindowScreen = 0x0605;
    item.m_nTimes = 0x0807;
    const Bytes expected = {
        0x32, 0x00, 0x00, 0x00, // rising 0x02, one screen 0x10, limited 0x20
        0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, // LW 10, 4 units
        0x03, 0x00, 0xFF, 0x00, 0xFE, 0x22, 0x04, 0x00, 0x14, 0x00, 0x00, 0x00, // RW 20, 4 units
        0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x12, 0x00, 0x00, 0x00, // LW.B 1.2
        0x04, 0x03, 0x02, 0x01, // period
        0x05, 0x06,             // screen
        0x07, 0x08,             // times
    };
    EXPECT_EQ(Compiled(item), expected);
    // 4 bytes of flags, three addresses of 12, 4 of period and 2 each for screen and times make
    // 48.
    EXPECT_EQ(expected.size(), kDataTransferRecordSize);
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(DataTransferTest, FlagsFollowModeConditionScreenAndTimes)
{
    struct Case {
        const char* label;
        int periodical;
        int condition;
        uint16_t screen;
        uint16_t times;
        uint32_t flags;
    };
    // Bit 0 is the periodical mode, the condition sits one bit higher, 0x10 stands for a screen
    // and 0x20 for a limit. Both edges on screen 4, three times, gives 3 << 1 | 0x10 | 0x20 =
    // 0x36. A stored condition of 7 is cut to its low two bits, 3, and so gives 0x06 without
    // spilling into the screen flag.
    const Case cases[] = {
        {"periodical, every screen, without limit", 1, 0, 0, 0, 0x01},
        {"rising edge", 0, kTransferRising, 0, 0, 0x02},
        {"falling edge, limited", 0, kTransferFalling, 0, 5, 0x24},
        {"both edges on screen 4, three times", 0, kTransferBoth, 4, 3, 0x36},
        {"periodical on one screen", 1, 0, 9, 0, 0x11},
        {"a stored condition outside 0..3 keeps to its two bits", 0, 7, 0, 0, 0x06},
        {"any non-zero periodical flag counts", 2, 0, 0, 0, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDataTransferItem item = SampleTask();
        item.m_bPeriodical = c.periodical;
        item.m_nCondition = c.condition;
        item.m_nWindowScreen = c.screen;
        item.m_nTimes = c.times;
        // The period is set in the edge-triggered cases too, since it must be written whatever the
        // mode.
        item.m_nPeriod = 10;
        const Bytes record = Compiled(item);
        ASSERT_EQ(record.size(), kDataTransferRecordSize);
        EXPECT_EQ(Bytes(record.begin(), record.begin() + 4),
                  (Bytes{static_cast<uint8_t>(c.flags), 0, 0, 0}));
        // The period follows the flags and the three addresses: 4 + 3 * 12 = 40.
        EXPECT_EQ(Bytes(record.begin() + 40, record.begin() + 44), (Bytes{10, 0, 0, 0}));
    }
}

TEST_F(DataTransferTest, TaskCountReplacesTheUnitCountOfSourceAndDestination)
{
    struct Case {
        const char* label;
        CAddr source;
        CAddr dest;
        uint16_t count;
        uint16_t units;
    };
    // The task counts words, while a double word register counts in pairs, rounded up: 5 gives 3
    // units and 4 gives 2. The largest count, 0xFFFF, must give 0x8000; adding 1 for the rounding
    // in 16 bits would wrap to 0. For words and bits the count is the unit number itself.
    const Case cases[] = {
        {"double words: count 5 is 3 units", MakeAddr(kAddrDWord, kInternalPort, u"LW", 10, 2),
         MakeAddr(kAddrDWord, 0, u"DD", 100, 2, 3), 5, 3},
        {"double words: count 4 is 2 units", MakeAddr(kAddrDWord, kInternalPort, u"LW", 10, 2),
         MakeAddr(kAddrDWord, kInternalPort, u"RW", 10, 2), 4, 2},
        {"words: count 7 whatever the address length", MakeAddr(kAddrWord, kInternalPort, u"LW", 10, 3),
         MakeAddr(kAddrWord, 0, u"D", 10, 1, 3), 7, 7},
        {"bits: count 9", LwBit(3, 0), MakeAddr(kAddrBit, 1, u"X", 8, 1, 3), 9, 9},
        {"double words: the largest count", MakeAddr(kAddrDWord, kInternalPort, u"LW", 10, 2),
         MakeAddr(kAddrDWord, kInternalPort, u"RW", 10, 2), 0xFFFF, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDataTransferItem item = SampleTask();
        item.m_SourceAddr = c.source;
        item.m_DestAddr = c.dest;
        item.m_nCount = c.count;
        const Bytes record = Compiled(item);
        ASSERT_EQ(record.size(), kDataTransferRecordSize);
        const Bytes units = {static_cast<uint8_t>(c.units), static_cast<uint8_t>(c.units >> 8)};
        // Everything but the unit count is the address's own parameter.
        for (const auto& [offset, addr] : {std::pair{4, c.source}, std::pair{16, c.dest}}) {
            // The expected bytes are the address's own parameter with bytes 6 and 7, the unit
            // count, replaced. This shows that the task's count overrides the address length and
            // leaves the other ten bytes alone.
            const RegPrm own = addr.GetRegPrm();
            Bytes expected(own.begin(), own.end());
            expected[6] = units[0];
            expected[7] = units[1];
            EXPECT_EQ(Bytes(record.begin() + offset, record.begin() + offset + 12), expected);
        }
        // The trigger keeps its own unit count.
        EXPECT_EQ(record[28 + 6], 1);
        EXPECT_EQ(record[28 + 7], 0);
    }
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(DataTransferTest, DoubleWordTransferOnAPlcRegisterByHand)
{
    CDataTransferItem item = SampleTask();
    item.m_SourceAddr = MakeAddr(kAddrDWord, 0, u"DD", 70000, 2, 3);
    item.m_DestAddr = MakeAddr(kAddrDWord, kInternalPort, u"LW", 10, 2);
    item.m_nCount = 5;
    const Bytes record = Compiled(item);
    // Written out by hand, so the check does not lean on GetRegPrm as the test above does. 70000
    // is 0x11170, stored as 70 11 01 00, and a count of 5 words makes 3 double word units on both
    // sides.
    EXPECT_EQ(Bytes(record.begin() + 4, record.begin() + 28),
              (Bytes{0x03, 0x00, 0x00, 0x03, 0x06, 0x44, 0x03, 0x00, 0x70, 0x11, 0x01, 0x00,
                     0x03, 0x00, 0xFF, 0x00, 0xFF, 0x42, 0x03, 0x00, 0x0A, 0x00, 0x00, 0x00}));
}

// Registers the protocols lack compile as panel registers; the task keeps
// its addresses as stored.
TEST_F(DataTransferTest, VanishedRegistersCompileAsPanelRegisters)
{
    CDataTransferItem item = SampleTask();
    item.m_SourceAddr = MakeAddr(kAddrDWord, 1, u"QQ", 50, 2, 3);
    item.m_TriggerAddr = MakeAddr(kAddrBit, 2, u"Y", 7, 1, 3);
    item.m_nCount = 6;
    CByteArray image;
    // Compiled would work on a copy; the item is compiled directly here because the checks below
    // look at its own addresses afterwards.
    item.CompileForDspPrm(image);
    // The fallback keeps the double word kind, byte 0x42, and the 3 units from count 6, but the
    // address becomes 0 and not the stored 50.
    EXPECT_EQ(Bytes(image.begin() + 4, image.begin() + 16),
              (Bytes{0x03, 0x00, 0xFF, 0x00, 0xFF, 0x42, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bytes(image.begin() + 28, image.begin() + 40),
              (Bytes{0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(item.m_SourceAddr.m_nPort, 1);
    EXPECT_EQ(item.m_SourceAddr.m_strRegName, u"QQ");
    EXPECT_EQ(item.m_TriggerAddr.m_nPort, 2);
    EXPECT_EQ(item.m_TriggerAddr.m_strRegName, u"Y");
    EXPECT_EQ(item.m_DestAddr.m_strRegName, u"RW");
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(DataTransferTest, EmptyListCompilesToItsCountAlone)
{
    CDataTransferList list;
    // The marker bytes show that the list appends to the image and leaves what is already there.
    CByteArray image = {0xEE, 0xEE, 0xEE, 0xEE};
    list.CompileForDspPrm(image);
    EXPECT_EQ(image, (Bytes{0xEE, 0xEE, 0xEE, 0xEE, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DataTransferTest, SectionPatchesAbsoluteOffsetsOfAlignedRecords)
{
    CDataTransferList list;
    CDataTransferItem first = SampleTask();
    CDataTransferItem second = SampleTask();
    second.m_bPeriodical = 1;
    second.m_nCondition = 0;
    second.m_nPeriod = 10;
    ASSERT_TRUE(list.AddItem(first));
    ASSERT_TRUE(list.AddItem(second));

    // Started at 6: count at 6, slots at 10 and 14, padding 18..19, records
    // at 20 and 68.
    CByteArray image(6, 0xEE);
    list.CompileForDspPrm(image);
    Bytes expected(6, 0xEE);
    // Count and slots end at 6 + 4 + 2 * 4 = 18, so two zero bytes bring the first record to 20.
    // Slots hold offsets from the start of the image, not of the section; the second is 20 + 48 =
    // 68.
    const Bytes header = {0x02, 0x00, 0x00, 0x00, 20, 0x00, 0x00, 0x00, 68, 0x00, 0x00, 0x00, 0x00, 0x00};
    expected.insert(expected.end(), header.begin(), header.end());
    for (const CDataTransferItem& item : {first, second}) {
        const Bytes record = Compiled(item);
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(image, expected);
    EXPECT_EQ(image.size(), 116u);

    // From an aligned start nothing is padded.
    CByteArray aligned;
    list.CompileForDspPrm(aligned);
    // The count and two slots end at 12, already a multiple of 4, so the records stand at 12 and
    // 60.
    EXPECT_EQ(aligned.size(), 4 + 8 + 2 * kDataTransferRecordSize);
    EXPECT_EQ(Bytes(aligned.begin(), aligned.begin() + 12), (Bytes{2, 0, 0, 0, 12, 0, 0, 0, 60, 0, 0, 0}));
}

TEST_F(DataTransferTest, AddItemRefusesTheSameTask)
{
    CDataTransferList list;
    ASSERT_TRUE(list.AddItem(SampleTask()));
    EXPECT_FALSE(list.AddItem(SampleTask()));
    EXPECT_EQ(list.m_Items.size(), 1u);

    // Addresses count by their register parameters: a spare text or a bit
    // number the word form ignores makes no difference.
    CDataTransferItem same = SampleTask();
    same.m_SourceAddr.m_strSpare = u"note";
    same.m_DestAddr.m_nBit = 9;
    EXPECT_FALSE(list.AddItem(same));

    // Each change alone must make a different task. The period counts even though the sample task
    // is not periodical, and so does the BCD mark of an address.
    const std::vector<std::pair<const char*, std::function<void(CDataTransferItem&)>>> changes = {
        {"periodical", [](CDataTransferItem& t) { t.m_bPeriodical = 1; }},
        {"condition", [](CDataTransferItem& t) { t.m_nCondition = kTransferBoth; }},
        {"period", [](CDataTransferItem& t) { t.m_nPeriod = 5; }},
        {"screen", [](CDataTransferItem& t) { t.m_nWindowScreen = 2; }},
        {"times", [](CDataTransferItem& t) { t.m_nTimes = 2; }},
        {"count", [](CDataTransferItem& t) { t.m_nCount = 5; }},
        {"trigger", [](CDataTransferItem& t) { t.m_TriggerAddr.m_nBit = 3; }},
        {"source", [](CDataTransferItem& t) { t.m_SourceAddr.m_nAddress = 11; }},
        {"destination", [](CDataTransferItem& t) { t.m_DestAddr.m_bBCD = 1; }},
        {"source and destination exchanged", [](CDataTransferItem& t) { std::swap(t.m_SourceAddr, t.m_DestAddr); }},
    };
    for (const auto& [label, change] : changes) {
        SCOPED_TRACE(label);
        CDataTransferItem item = SampleTask();
        change(item);
        // The list keeps growing through the loop, so each variant is compared with all the
        // earlier ones too, and adding it again must be refused.
        const size_t before = list.m_Items.size();
        EXPECT_TRUE(list.AddItem(item));
        ASSERT_EQ(list.m_Items.size(), before + 1);
        EXPECT_FALSE(list.AddItem(item));
    }
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(DataTransferTest, ComparingTasksWithVanishedRegistersChangesNothing)
{
    CDataTransferItem item = SampleTask();
    item.m_SourceAddr = MakeAddr(kAddrWord, 1, u"Q", 9, 1, 3);
    CDataTransferList list;
    ASSERT_TRUE(list.AddItem(item));
    EXPECT_FALSE(list.AddItem(item));
    // Only the comparison may use the fallback for a lost register; the stored address must keep
    // its name and port.
    EXPECT_EQ(list.m_Items[0].m_SourceAddr.m_strRegName, u"Q");
    EXPECT_EQ(list.m_Items[0].m_SourceAddr.m_nPort, 1);
}

TEST_F(DataTransferTest, RebindingAndPortSwapReachAllThreeAddresses)
{
    CDataTransferList list;
    CDataTransferItem item = SampleTask();
    item.m_TriggerAddr = MakeAddr(kAddrBit, 0, u"X", 1, 1, 3);
    item.m_SourceAddr = MakeAddr(kAddrWord, 1, u"D", 2, 1, 3);
    item.m_DestAddr = MakeAddr(kAddrWord, 2, u"D", 3, 1, 3);
    ASSERT_TRUE(list.AddItem(item));

    // The three addresses start on ports 0, 1 and 2. Swapping 0 and 2 moves the trigger and the
    // destination and leaves the source as the one that must not move.
    list.SwapPort(0, 2);
    EXPECT_EQ(list.m_Items[0].m_TriggerAddr.m_nPort, 2);
    EXPECT_EQ(list.m_Items[0].m_SourceAddr.m_nPort, 1);
    EXPECT_EQ(list.m_Items[0].m_DestAddr.m_nPort, 0);

    // The flags are indexed by port and apply to the ports after the swap: trigger on 2 and
    // destination on 0 become panel registers of their own kind, LW.B for the bit and LW for the
    // word.
    GetEditorState().g_bPortReset = {1, 0, 1, 0};
    list.RefreshRegisters();
    EXPECT_EQ(list.m_Items[0].m_TriggerAddr.m_nPort, kInternalPort);
    EXPECT_EQ(list.m_Items[0].m_TriggerAddr.m_strRegName, u"LW.B");
    EXPECT_EQ(list.m_Items[0].m_SourceAddr.m_nPort, 1);
    EXPECT_EQ(list.m_Items[0].m_DestAddr.m_nPort, kInternalPort);
    EXPECT_EQ(list.m_Items[0].m_DestAddr.m_strRegName, u"LW");
}

// One stored task of the sample shape with the given fields.
void AppendStoredTask(CByteArray& bytes, int periodical, int condition, int period, uint16_t screen,
                      uint16_t times, uint16_t count, uint32_t addrVersion)
{
    // The order here is the stored form itself. The trigger comes before source and destination,
    // unlike in the compiled record, where it comes last.
    AppendU32(bytes, 1); // task version
    AppendU32(bytes, static_cast<uint32_t>(periodical));
    AppendU32(bytes, static_cast<uint32_t>(condition));
    AppendU32(bytes, static_cast<uint32_t>(period));
    AppendU16(bytes, screen);
    AppendU16(bytes, times);
    AppendU16(bytes, count);
    AppendStoredAddr(bytes, {.version = addrVersion, .kind = kAddrBit, .name = u"LW.B", .address = 1,
                             .bitInWord = 1, .bit = 2});
    AppendStoredAddr(bytes, {.version = addrVersion, .name = u"LW", .address = 10});
    AppendStoredAddr(bytes, {.version = addrVersion, .name = u"RW", .address = 20});
}

TEST_F(DataTransferTest, StoredFormIsVersionTwoWithTasksInOrder)
{
    CDataTransferList list;
    CDataTransferItem first = SampleTask();
    first.m_nPeriod = 0x0A0B0C0D;
    first.m_nWindowScreen = 4;
    first.m_nTimes = 3;
    first.m_nCondition = kTransferBoth;
    CDataTransferItem second = SampleTask();
    second.m_bPeriodical = 1;
    second.m_nCondition = 0;
    second.m_nCount = 0x0102;
    ASSERT_TRUE(list.AddItem(first));
    ASSERT_TRUE(list.AddItem(second));

    CByteArray expected;
    // The first 2 is the list version, the second the number of tasks.
    AppendU32(expected, 2);
    AppendU32(expected, 2);
    AppendStoredTask(expected, 0, 3, 0x0A0B0C0D, 4, 3, 4, 2);
    AppendStoredTask(expected, 1, 0, 0, 0, 0, 0x0102, 2);

    CClassRegistry registry;
    CArchive out(registry);
    list.Serialize(out);
    EXPECT_EQ(out.Bytes(), expected);
}

TEST_F(DataTransferTest, ReadingSkipsTheVersionsAndAppendsTheTasks)
{
    CByteArray bytes;
    // The list claims version 1 and its two tasks hold addresses of versions 1 and 2, so reading
    // must cope with a mix.
    AppendU32(bytes, 1); // any list version
    AppendU32(bytes, 2);
    AppendStoredTask(bytes, 0, 2, 0, 4, 3, 9, 1);
    AppendStoredTask(bytes, 1, 0, 50, 0, 0, 5, 2);
    // Bytes behind the list: reading must stop right after the last task and leave these four, as
    // checked by Remaining.
    AppendU32(bytes, 0xCAFE);

    CDataTransferList list;
    CDataTransferItem existing = SampleTask();
    existing.m_nCount = 77;
    ASSERT_TRUE(list.AddItem(existing));

    CClassRegistry registry;
    CArchive in(registry, bytes);
    list.Serialize(in);
    EXPECT_EQ(in.Remaining(), 4u);
    ASSERT_EQ(list.m_Items.size(), 3u);
    EXPECT_EQ(list.m_Items[0].m_nCount, 77);

    const CDataTransferItem& a = list.m_Items[1];
    EXPECT_EQ(a.m_bPeriodical, 0);
    EXPECT_EQ(a.m_nCondition, kTransferFalling);
    EXPECT_EQ(a.m_nPeriod, 0);
    EXPECT_EQ(a.m_nWindowScreen, 4);
    EXPECT_EQ(a.m_nTimes, 3);
    EXPECT_EQ(a.m_nCount, 9);
    EXPECT_EQ(a.m_TriggerAddr.GetRegPrm(), LwBit(1, 2).GetRegPrm());
    EXPECT_EQ(a.m_SourceAddr.m_strRegName, u"LW");
    EXPECT_EQ(a.m_SourceAddr.m_nAddress, 10);
    EXPECT_EQ(a.m_DestAddr.m_strRegName, u"RW");
    EXPECT_EQ(a.m_DestAddr.m_nAddress, 20);

    const CDataTransferItem& b = list.m_Items[2];
    EXPECT_EQ(b.m_bPeriodical, 1);
    EXPECT_EQ(b.m_nPeriod, 50);
    EXPECT_EQ(b.m_nCount, 5);
    // Compares the whole task at once, with the addresses, against a sample task given the same
    // fields.
    EXPECT_TRUE(b.IsSameTask([] {
        CDataTransferItem t = SampleTask();
        t.m_bPeriodical = 1;
        t.m_nCondition = 0;
        t.m_nPeriod = 50;
        t.m_nCount = 5;
        return t;
    }()));
}

TEST_F(DataTransferTest, DamagedTaskListsAreArchiveErrorsAndAddNothing)
{
    CByteArray full;
    AppendU32(full, 2);
    AppendU32(full, 2);
    AppendStoredTask(full, 0, 1, 0, 0, 0, 4, 2);
    AppendStoredTask(full, 1, 0, 10, 0, 0, 4, 2);

    std::vector<std::pair<std::string, Bytes>> inputs;
    // The step of 7 puts cuts inside fields as well as between them, starting with no bytes at
    // all. The length stays below the full size, so no input here is complete.
    for (size_t length = 0; length < full.size(); length += 7)
        inputs.emplace_back("cut at " + std::to_string(length),
                            Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    // The first task is whole in this input and only the second is broken, so tasks added as they
    // are read would show up in the list.
    inputs.emplace_back("cut before the last byte", Bytes(full.begin(), full.end() - 1));
    // Bytes 4 to 7 hold the task count, which becomes 0xFFFFFFFF. It must end as an archive error,
    // not as a failed attempt to reserve that much memory.
    Bytes huge = full;
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    huge[6] = 0xFF;
    huge[7] = 0xFF;
    inputs.emplace_back("count far beyond the data", huge);

    for (const auto& [label, bytes] : inputs) {
        SCOPED_TRACE(label);
        CDataTransferList list;
        ASSERT_TRUE(list.AddItem(SampleTask()));
        CClassRegistry registry;
        CArchive in(registry, bytes);
        EXPECT_THROW(list.Serialize(in), CArchiveException);
        // A failed read must leave the task that was there before and nothing else.
        ASSERT_EQ(list.m_Items.size(), 1u);
        EXPECT_TRUE(list.m_Items[0].IsSameTask(SampleTask()));
    }
}

} // namespace
