/*
 * Checks register fields from the screen image to the pixels and back to the register. A test
 * builds an image with fields and glyph sets, starts the display, sets panel registers and runs
 * passes, then reads the drawn cells back as text with ReadCells. Enter on a field opens the
 * shared data entry for it. Further keys go to that entry, and its Enter writes the register.
 * Drawing happens in a pass, so the cells change only after the next Pass, while entry state and
 * panel registers can be checked at once. The last test uses an image compiled by the editor's
 * tool instead of the builder.
 */
#include "RegisterWidget.h"

#include "DataEntry.h"
#include "DisplayTestRuntime.h"
#include "FieldTestImage.h"
#include "LoginState.h"
#include "PanelMemory.h"
#include "ProjectImage.h"
#include "StatusLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace displaytest;
using namespace fieldtest;
using screentest::Builder;
using screentest::Register;

namespace {

// Alignment is a two-bit number in bits 19-20 and not a flag, so these two must not be combined.
constexpr uint32_t kRight = 2u << 19;
constexpr uint32_t kCentre = 1u << 19;
constexpr uint32_t kInput = CValueFormat::kInput;

// Goes to the open entry directly, past the field. Opening an entry is done through the field's
// OnKeyDown instead.
void Press(int code)
{
    GetDataEntry().OnKey({PanelEvent::kPress, code});
}

// Takes digits only: whatever is not '0' is counted from the key for 1, so a minus has to be sent
// with Press.
void Digits(std::string_view digits)
{
    for (const char c : digits)
        Press(c == '0' ? CDataEntry::kKeyZero : CDataEntry::kKeyOne + (c - '1'));
}

// The index is the element's place on the active screen and must exist, because the element is
// dereferenced. The result is null when the element's widget is not a register field.
CRegisterWidget* FieldAt(size_t index)
{
    CActiveScreen& screen = GetActiveScreen();
    return dynamic_cast<CRegisterWidget*>(GetWidget(screen, *screen.GetElementAt(index)));
}

// A register record (12 bytes) placed in the image; returns its offset.
uint32_t AddRegisterRecord(Builder& builder, const Register& r)
{
    // Count and address are stored low byte first, in two and four bytes. The offset returned
    // skips the head of the bitmap record, so it points to the first byte of this record, as a
    // bound that names a limit register needs.
    const std::vector<uint8_t> record = {3, 0, r.port, r.station, r.regId, r.type,
                                         static_cast<uint8_t>(r.count), static_cast<uint8_t>(r.count >> 8),
                                         static_cast<uint8_t>(r.address), static_cast<uint8_t>(r.address >> 8),
                                         static_cast<uint8_t>(r.address >> 16), static_cast<uint8_t>(r.address >> 24)};
    // A bitmap record carries the bytes: tag and two sizes come first.
    return builder.AddBitmap(0, 0, record) + 5;
}

// The cast keeps the bit pattern, so -5 is stored as 0xFFFB and a signed field reads it back as
// -5.
void SetLW(int n, int16_t value)
{
    GetPanelMemory().SetRegister(n, static_cast<uint16_t>(value));
}

} // namespace

TEST_F(DisplayTest, FieldsShowTheirValuesInTheirFormats)
{
    Builder builder;
    const uint32_t signedSet = AddCharacterSet(builder, 0);
    const uint32_t unsignedSet = AddCharacterSet(builder, 1);
    const uint32_t hexSet = AddCharacterSet(builder, 2);
    // The fields stand four rows apart and are two rows high, so ReadCells at one field's top row
    // does not touch its neighbour. Several share a register to show one value in different
    // formats: LW0 right aligned with and without leading zeros, LW2 centred, left aligned and
    // inverted.
    builder.AddScreen(1, {
        Field(0, 0, 6, LW(0), signedSet, Word(0, 6, 2, kRight)),
        Field(0, 4, 6, LW(0), signedSet, Word(0, 6, 2, kRight | CValueFormat::kLeadingZeros)),
        Field(0, 8, 3, LW(1), signedSet, Word(0, 3, 0, kRight)),
        Field(0, 12, 6, LW(2), unsignedSet, Word(1, 6, 0, kCentre)),
        Field(0, 16, 6, LW(2), unsignedSet, Word(1, 6, 0)),
        Field(0, 20, 4, LW(3), signedSet, Word(0, 4, 0, kRight | CValueFormat::kScaled | CValueFormat::kRangeCheck),
              {4095, 0, 100, 0}),
        Field(0, 24, 5, LW(4), unsignedSet, Word(1, 5, 0, CValueFormat::kPassword | kInput)),
        Field(0, 28, 4, LW(5), hexSet, Word(2, 4, 0, kRight)),
        Field(0, 32, 6, LW(2), unsignedSet, Word(1, 6, 0, CValueFormat::kInverted)),
        Field(0, 36, 4, LW(6), unsignedSet, Word(1, 4, 1, kRight)),
    });
    Start(builder);
    // The values are set after Start and before the first pass, so the first drawing already shows
    // them.
    SetLW(0, -5);
    SetLW(1, 12345);
    SetLW(2, 42);
    SetLW(3, 2048);
    SetLW(4, 1234);
    // 0xBEEF does not fit a positive int16_t. The cast passes its bits on, and the hexadecimal
    // field shows them unsigned.
    SetLW(5, static_cast<int16_t>(0xBEEF));
    SetLW(6, 7);
    Pass();
    // The register's -5 with two decimals is -0.05, five characters in six cells, so one blank
    // stands on the left. With leading zeros that cell is filled behind the sign, giving "-00.05".
    EXPECT_EQ(ReadCells(0, 0, 0, 6), " -0.05");
    EXPECT_EQ(ReadCells(0, 0, 4, 6), "-00.05");
    EXPECT_EQ(ReadCells(0, 0, 8, 3), "***"); // too long: still drawn
    EXPECT_EQ(ReadCells(1, 0, 12, 6), "  42  ");
    EXPECT_EQ(ReadCells(1, 0, 16, 6), "42    ");
    EXPECT_EQ(ReadCells(0, 0, 20, 4), "  50"); // (100 x 2048 + 2047) / 4095
    EXPECT_EQ(ReadCells(1, 0, 24, 5), "*****");
    EXPECT_EQ(ReadCells(2, 0, 28, 4), "BEEF");
    // The inversion covers the cells of the text and not the blank rest of the field.
    EXPECT_EQ(ReadCells(1, 0, 32, 6), "[4][2]    ");
    EXPECT_EQ(ReadCells(1, 0, 36, 4), " 0.7");

    // A new value is shown on the next pass.
    SetLW(2, 7);
    Pass();
    EXPECT_EQ(ReadCells(1, 0, 16, 6), "7     ");
}

TEST_F(DisplayTest, AFieldWithoutCharacterSetOrReadableRegisterDrawsNothing)
{
    Builder builder;
    const uint32_t set = AddCharacterSet(builder, 0);
    Register outside = LW(0);
    outside.address = 400; // beyond the panel's words
    // The first field has a readable register but character set 0, the second a character set but
    // a register that cannot be read. Each must stay dark for its own reason.
    builder.AddScreen(1, {Field(0, 0, 4, LW(0), 0, Word(0, 4, 0)), Field(0, 4, 4, outside, set, Word(0, 4, 0))});
    Start(builder);
    SetLW(0, 12);
    Pass();
    // The rectangle spans both fields: four cells of five pixels make columns 0-19, and their rows
    // are 0-1 and 4-5.
    EXPECT_EQ(LitCount({0, 0, 19, 5}), 0);
    ASSERT_NE(FieldAt(1), nullptr);
    // The unreadable register does not make the element's own data invalid: the widget is there
    // and just has nothing to draw.
    EXPECT_TRUE(FieldAt(1)->HasValidData());
}

TEST_F(DisplayTest, EnterWritesAndTheFieldShowsTheValue)
{
    Builder builder;
    const uint32_t set = AddCharacterSet(builder, 0);
    builder.AddScreen(1, {Field(0, 0, 5, LW(0), set, Word(0, 5, 0, kRight | kInput))}, {0});
    Start(builder);
    SetLW(0, 123);
    Pass();
    EXPECT_EQ(ReadCells(0, 0, 0, 5), "  123");

    CRegisterWidget* field = FieldAt(0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsEditable());
    // Opens the entry with the field's current text. The field itself takes notice in the next
    // pass, which sets kEntryRuns and switches the drawing to the entry's text.
    EXPECT_TRUE(field->OnKeyDown({PanelEvent::kPress, kKeyEnter}));
    CDataEntry& entry = GetDataEntry();
    ASSERT_TRUE(entry.IsTarget(field->GetKey()));
    EXPECT_EQ(entry.GetText(), "123");
    Pass();
    EXPECT_TRUE(field->HasFlag(CVisual::kEntryRuns));
    // The entry's text, left aligned, with the cursor cell inverted.
    EXPECT_EQ(ReadCells(0, 0, 0, 5), "[1]23  ");

    Digits("7");
    Pass();
    // The typed digit replaced "123", and the cursor now stands on the empty cell behind it, which
    // is drawn inverted.
    EXPECT_EQ(ReadCells(0, 0, 0, 5), "7[ ]   ");
    Press(CDataEntry::kKeyEnter);
    EXPECT_FALSE(entry.IsActive());
    EXPECT_EQ(GetPanelMemory().GetRegister(0), 7);
    // The register is written within the Enter press, but the field returns to its right aligned
    // value only in this pass.
    Pass();
    EXPECT_FALSE(field->HasFlag(CVisual::kEntryRuns));
    EXPECT_EQ(ReadCells(0, 0, 0, 5), "    7");
}

TEST_F(DisplayTest, TheCursorCellBlinksWhileEntering)
{
    Builder builder;
    const uint32_t set = AddCharacterSet(builder, 1);
    builder.AddScreen(1, {Field(0, 0, 3, LW(0), set, Word(1, 3, 0, kInput))});
    Start(builder);
    Pass();
    ASSERT_TRUE(FieldAt(0)->OnKeyDown({PanelEvent::kPress, kKeyEnter}));
    Digits("12");
    std::vector<std::string> shown;
    // The phase changes every four ticks, so eight passes show the cursor cell both lit and dark.
    // Which pass shows which is left open, hence the search in the list.
    for (int tick = 0; tick < 8; ++tick) {
        Pass();
        shown.push_back(ReadCells(1, 0, 0, 3));
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "12[ ]"), shown.end()) << ::testing::PrintToString(shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "12 "), shown.end()) << ::testing::PrintToString(shown);
}

TEST_F(DisplayTest, InvalidInputShowsDataInvalidAndKeepsTheEntryOpen)
{
    Builder builder;
    const uint32_t set = AddCharacterSet(builder, 0);
    builder.AddScreen(1, {Field(0, 0, 4, LW(0), set,
                                Word(0, 4, 0, kInput | CValueFormat::kScaled | CValueFormat::kRangeCheck),
                                {4095, 0, 100, 0})});
    Start(builder);
    SetLW(0, 2048);
    Pass();
    ASSERT_TRUE(FieldAt(0)->OnKeyDown({PanelEvent::kPress, kKeyEnter}));
    EXPECT_EQ(GetDataEntry().GetText(), "50"); // the scaled value
    // 150 lies above the display maximum of 100, so it is refused before anything is written.
    Digits("150");
    Press(CDataEntry::kKeyEnter);
    EXPECT_TRUE(GetStatusLine().IsRaised(CStatusLine::kMessageDataInvalid));
    EXPECT_TRUE(GetDataEntry().IsActive());
    // The message counts as raised at once, but the status line's text is made in a pass.
    Pass();
    EXPECT_EQ(GetStatusLine().GetText(), "Data Invalid");
    EXPECT_EQ(GetPanelMemory().GetRegister(0), 2048);

    // The refused entry still holds "150", so it is emptied before the next number is typed.
    Press(CDataEntry::kKeyClear);
    Digits("100");
    Press(CDataEntry::kKeyEnter);
    EXPECT_FALSE(GetDataEntry().IsActive());
    // The display maximum maps to the raw maximum: 100 of 0-100 becomes 4095 of 0-4095.
    EXPECT_EQ(GetPanelMemory().GetRegister(0), 4095);
}

TEST_F(DisplayTest, LimitsAreTakenFromTwoRegisterAddresses)
{
    Builder builder;
    const uint32_t set = AddCharacterSet(builder, 0);
    const uint32_t upper = AddRegisterRecord(builder, LW(10));
    const uint32_t lower = AddRegisterRecord(builder, LW(11));
    const uint32_t word = Word(0, 5, 0, kInput | CValueFormat::kRangeCheck | CValueFormat::kLimitsFromRegisters);
    // With kLimitsFromRegisters the two bounds are offsets of register records in the image, the
    // maximum first, and not numbers to compare with.
    builder.AddScreen(1, {Field(0, 0, 5, LW(0), set, word, {upper, lower}),
                          Field(0, 4, 5, LW(1), set, word, {upper, 60000})}); // the lower one outside the image
    Start(builder);
    SetLW(10, 50);
    SetLW(11, -20);
    Pass();
    CDataEntry& entry = GetDataEntry();
    // Tries one value in a field and tells whether it was accepted, that is, whether the entry
    // ended. Reset comes first because a refused value leaves its entry open. The message is
    // cleared just before Enter, so that a raised one belongs to this attempt.
    auto enter = [&](size_t field, std::string_view text) {
        entry.Reset();
        FieldAt(field)->OnKeyDown({PanelEvent::kPress, kKeyEnter});
        for (const char c : text)
            c == '-' ? Press(CDataEntry::kKeyMinus) : Digits(std::string(1, c));
        GetStatusLine().Clear(CStatusLine::kMessageDataInvalid);
        Press(CDataEntry::kKeyEnter);
        return !entry.IsActive();
    };
    // LW10 and LW11 make the range -20 to 50. Both ends belong to it: 50 and -20 are accepted, 51
    // and -21 are not.
    EXPECT_FALSE(enter(0, "51"));
    EXPECT_TRUE(GetStatusLine().IsRaised(CStatusLine::kMessageDataInvalid));
    EXPECT_FALSE(enter(0, "-21"));
    EXPECT_TRUE(enter(0, "50"));
    EXPECT_EQ(GetPanelMemory().GetRegister(0), 50);
    EXPECT_TRUE(enter(0, "-20"));
    EXPECT_EQ(static_cast<int16_t>(GetPanelMemory().GetRegister(0)), -20);
    // The registers are read when the value is entered.
    SetLW(10, 70);
    // 60 was above the old limit of 50. No pass runs between the change and the entry, so a limit
    // kept from the last pass would refuse it.
    EXPECT_TRUE(enter(0, "60"));
    EXPECT_EQ(GetPanelMemory().GetRegister(0), 60);
    // A limit that cannot be read refuses every value.
    EXPECT_FALSE(enter(1, "1"));
    EXPECT_TRUE(GetStatusLine().IsRaised(CStatusLine::kMessageDataInvalid));
}

TEST_F(DisplayTest, LimitRegistersOfAPlcArePolledWithTheScreen)
{
    Builder builder;
    // Port 0 has to be in the image, as the limit registers below are read through it.
    builder.AddPorts({0});
    const uint32_t set = AddCharacterSet(builder, 0);
    Register plcUpper;
    plcUpper.port = 0;
    plcUpper.station = 3;
    plcUpper.regId = 1;
    plcUpper.address = 40;
    Register plcLower = plcUpper;
    plcLower.address = 90;
    const uint32_t upper = AddRegisterRecord(builder, plcUpper);
    const uint32_t lower = AddRegisterRecord(builder, plcLower);
    builder.AddScreen(1, {Field(0, 0, 5, LW(0), set,
                                Word(0, 5, 0, kInput | CValueFormat::kRangeCheck | CValueFormat::kLimitsFromRegisters),
                                {upper, lower})});
    Start(builder);
    Pass();
    // Both limits are entered into port 0's polled blocks; the field's own
    // panel register is not.
    const std::vector<RequestKey> keys = GetCommPort(0).GetBlockKeys();
    // A polled block can hold several registers, so an address is looked for within each block's
    // range, whose end is exclusive, and not as a block of its own.
    auto covers = [&](uint32_t address) {
        return std::any_of(keys.begin(), keys.end(), [&](const RequestKey& k) {
            return address >= k.address && address < k.address + k.length;
        });
    };
    EXPECT_TRUE(covers(40));
    EXPECT_TRUE(covers(90));

    CDataEntry& entry = GetDataEntry();
    ASSERT_TRUE(FieldAt(0)->OnKeyDown({PanelEvent::kPress, kKeyEnter}));
    // 0 will be the one valid value once the limits are known. That it is refused here shows that
    // unread limits are not taken as 0.
    Digits("0");
    Press(CDataEntry::kKeyEnter);
    EXPECT_TRUE(entry.IsActive()); // not read yet: refused
    PumpPorts(8);                  // the simulated PLC answers 0 and 0
    Pass();
    Press(CDataEntry::kKeyClear);
    // With both limits read as 0, the value 1 is above the maximum and 0 is the only one accepted.
    Digits("1");
    Press(CDataEntry::kKeyEnter);
    EXPECT_TRUE(entry.IsActive());
    Press(CDataEntry::kKeyClear);
    Digits("0");
    Press(CDataEntry::kKeyEnter);
    EXPECT_FALSE(entry.IsActive());
}

// Fields 0 and 2 lack the input bit and are passed over, so the walk goes from field 1 to field 3.
TEST_F(DisplayTest, ASetWalkGoesOnToTheNextEditableField)
{
    Builder builder;
    const uint32_t set = AddCharacterSet(builder, 0);
    builder.AddScreen(1,
                      {Field(0, 0, 4, LW(0), set, Word(0, 4, 0)), Field(0, 4, 4, LW(1), set, Word(0, 4, 0, kInput)),
                       Field(0, 8, 4, LW(2), set, Word(0, 4, 0)), Field(0, 12, 4, LW(3), set, Word(0, 4, 0, kInput))},
                      {0, 1, 2, 3});
    Start(builder);
    Pass();
    CDisplayManager& manager = GetDisplayManager();
    // The walk flag is added to the current mode so that its other bits stay set.
    manager.SetMode(manager.GetMode() | CDisplayManager::kSetWalk);
    ASSERT_TRUE(ContinueSetWalk());
    CDataEntry& entry = GetDataEntry();
    EXPECT_TRUE(entry.IsTarget(FieldAt(1)->GetKey())); // the first field takes no input
    Digits("11");
    Press(CDataEntry::kKeyEnter);
    EXPECT_EQ(GetPanelMemory().GetRegister(1), 11);
    // Enter on field 1 has already opened the entry on field 3. No pass is needed in between, and
    // the digits that follow go to the new target.
    EXPECT_TRUE(entry.IsTarget(FieldAt(3)->GetKey()));
    Digits("33");
    Press(CDataEntry::kKeyEnter);
    EXPECT_EQ(GetPanelMemory().GetRegister(3), 33);
    // The chain ran out: the walk ends.
    EXPECT_FALSE(entry.IsActive());
    EXPECT_EQ(manager.GetMode() & CDisplayManager::kSetWalk, 0u);
    EXPECT_EQ(GetActiveScreen().GetFocusedRef(), nullptr);
}

TEST_F(DisplayTest, EntriesStartOnlyWhereInputIsAllowed)
{
    Builder builder;
    const uint32_t set = AddCharacterSet(builder, 1);
    // The four fields cover no input bit, access refused outright, access from level 3 on, and a
    // password field open to everyone. The access value goes into the field's access record: bit 8
    // refuses, and the level starts at bit 10.
    builder.AddScreen(1, {Field(0, 0, 4, LW(0), set, Word(1, 4, 0)),
                          Field(0, 4, 4, LW(1), set, Word(1, 4, 0, kInput), {}, 1u << 8),        // always refused
                          Field(0, 8, 4, LW(2), set, Word(1, 4, 0, kInput | CValueFormat::kRestoreLevel), {},
                                3u << 10), // level 3, restored after the entry
                          Field(0, 12, 5, LW(3), set, Word(1, 5, 0, kInput | CValueFormat::kPassword))});
    // An empty second screen, there for the switch at the end of the test.
    builder.AddScreen(2, {});
    Start(builder);
    SetLW(3, 4321);
    Pass();
    CDataEntry& entry = GetDataEntry();
    const PanelEvent enter{PanelEvent::kPress, kKeyEnter};
    EXPECT_FALSE(FieldAt(0)->OnKeyDown(enter));
    EXPECT_FALSE(entry.IsActive());
    // The result of the key-down is not checked for the refused fields. What counts is that no
    // entry has started.
    FieldAt(1)->OnKeyDown(enter);
    EXPECT_FALSE(entry.IsActive());
    FieldAt(2)->OnKeyDown(enter);
    EXPECT_FALSE(entry.IsActive());
    // The refusal asks for the password: back to this screen, then the
    // field's key-down again, with the level restored afterwards.
    CLoginState& login = GetLoginState();
    EXPECT_TRUE(login.IsPending());
    EXPECT_EQ(login.GetRequiredLevel(), 3);
    EXPECT_EQ(login.GetTarget(), 1);
    EXPECT_EQ(login.GetReturnScreen(), 1);
    EXPECT_EQ(login.GetElementKey(), FieldAt(2)->GetKey());
    EXPECT_NE(login.GetFlags() & CLoginState::kRestore, 0u);
    // Stands in for a successful login: the level is raised and the key-down is repeated by hand,
    // and this time the entry starts.
    GetDisplayManager().SetUserLevel(3);
    FieldAt(2)->OnKeyDown(enter);
    EXPECT_TRUE(entry.IsTarget(FieldAt(2)->GetKey()));

    // A password field starts empty and shows only the digit under the cursor.
    FieldAt(3)->OnKeyDown(enter);
    ASSERT_TRUE(entry.IsTarget(FieldAt(3)->GetKey()));
    EXPECT_EQ(entry.GetTypedText(), "");
    Digits("98");
    // Typing leaves the cursor at 2, and one step left puts it on the 8, which is then shown in
    // clear and inverted while the 9 stays masked.
    Press(CDataEntry::kKeyLeft);
    Pass();
    EXPECT_EQ(ReadCells(1, 0, 12, 5), "*[8]   ");

    // A screen change ends the entry.
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    // The switch is only queued by PostRequest, and the pass carries it out.
    Pass();
    EXPECT_FALSE(entry.IsActive());
}

// The editor's own compile of the sample project: its register field reads
// back with the format the editor wrote, shows the simulated PLC's value and
// writes what is typed into it.
TEST_F(DisplayTest, TheSampleProjectsFieldShowsAndTakesValues)
{
    // Both paths come from the environment, and the build folder falls back to "build". Without
    // the source path or the tool the test is skipped, not failed.
    const char* source = std::getenv("KQ_SOURCE_DIR");
    const char* build = std::getenv("KQ_BUILD_DIR");
    const std::filesystem::path kqtool = std::filesystem::path(build ? build : "build") / "bin" / "kqtool";
    if (!source || !std::filesystem::exists(kqtool))
        GTEST_SKIP() << "kqtool is not built";
    // The project is copied next to the image, so the tool works on the copy and the sample stays
    // as it is.
    const std::filesystem::path project = folder.Path() / "demo.ZVX";
    const std::filesystem::path image = folder.Path() / "demo.bin";
    std::filesystem::copy_file(std::filesystem::path(source) / "samples" / "demo.ZVX", project);
    // The quotes keep paths with spaces in one piece. The tool's output is discarded, so its exit
    // status is the one sign of failure.
    const std::string command = "KQCONFIG_HOME='" + std::string(source) + "' '" + kqtool.string() + "' compile '" +
                                project.string() + "' '" + image.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // These steps take the place of Start(builder): the image must be loaded before the ports and
    // the display start from it.
    GetProjectImage().SetPath(image.string());
    ASSERT_TRUE(GetProjectImage().Load());
    StartPortThreads();
    GetDisplayManager().Start();
    // The first pass puts the field's register up for polling, the pump lets the simulated PLC
    // answer, and the second pass draws the value.
    Pass();
    PumpPorts(8);
    Pass();

    CRegisterWidget* field = nullptr;
    CActiveScreen& screen = GetActiveScreen();
    // Takes the first element of kind 4, the kind that the test image's Field helper gives its
    // register fields.
    for (size_t i = 0; i < screen.GetElementCount() && !field; ++i)
        if (screen.GetElementAt(i)->GetKind() == 4)
            field = FieldAt(i);
    ASSERT_NE(field, nullptr);
    const CValueFormat& format = field->GetFormat();
    EXPECT_EQ(format.GetType(), CValueFormat::kSigned);
    EXPECT_EQ(format.GetTotal(), 5);
    EXPECT_EQ(format.GetAlignment(), CValueFormat::kAlignRight);
    EXPECT_TRUE(field->IsEditable());
    std::string text;
    EXPECT_TRUE(field->GetValueText(text));
    EXPECT_EQ(text, "0");
    // The glyphs here are the editor's own, which ReadCells cannot decode, so it is only checked
    // that something is lit.
    EXPECT_GT(LitCount(field->GetDisplayRect()), 0);

    ASSERT_TRUE(field->OnKeyDown({PanelEvent::kPress, kKeyEnter}));
    Press(CDataEntry::kKeyMinus);
    Digits("42");
    Press(CDataEntry::kKeyEnter);
    EXPECT_FALSE(GetDataEntry().IsActive());
    // The value travels to the PLC and has to be polled back before the field shows it, so a few
    // rounds of pump and pass are run.
    for (int i = 0; i < 3; ++i) {
        PumpPorts(8);
        Pass();
    }
    EXPECT_TRUE(field->GetValueText(text));
    EXPECT_EQ(text, "-42");
}
