// The USB ids and the mode constant: their text forms, the settings file
// beside the program and the environment that overrides it.
#include "Paths.h"
#include "TempFolder.h"
#include "TransferSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An id is four hex digits, a colon and four hex digits, in either case. Commas separate the ids;
// blanks and tabs around them and empty items between them are skipped, so an empty text is a
// valid empty list.
TEST(TransferSettingsTest, UsbIdListTable)
{
    struct Case {
        const char* text;
        bool ok;
        std::vector<UsbDeviceId> ids;
    };
    // The row 12090:001 has the nine characters of a good id with the colon one place late, so a
    // check of the length alone would let it through.
    const Case cases[] = {
        {"", true, {}},
        {"1209:0001", true, {{0x1209, 0x0001}}},
        {" 1209:0001 , abcd:EF01,,\t0000:ffff ", true, {{0x1209, 0x0001}, {0xABCD, 0xEF01}, {0x0000, 0xFFFF}}},
        {"1209-0001", false, {}},
        {"12090:001", false, {}},
        {"1209:000G", false, {}},
        {"1209:00011", false, {}},
        {"1209:", false, {}},
        {"0x12:0001", false, {}},
    };
    for (const Case& c : cases) {
        // Starts with an entry to show two things: a good text replaces the list instead of adding
        // to it, even when the text is empty, and a bad one does not touch it.
        std::vector<UsbDeviceId> ids = {{1, 1}};
        std::string error;
        EXPECT_EQ(ParseUsbIdList(c.text, ids, error), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(ids, c.ids) << c.text;
        else
            EXPECT_EQ(ids, (std::vector<UsbDeviceId>{{1, 1}})) << "left as it was: " << c.text;
    }
}

TEST(TransferSettingsTest, UsbIdListIsBounded)
{
    std::string text;
    // Runs one past the limit because of the <=. The ids are valid and the comma at the end is
    // allowed, so the number of ids is the only thing to refuse.
    for (size_t i = 0; i <= kMaxUsbIds; ++i)
        text += "1209:0001,";
    std::vector<UsbDeviceId> ids;
    std::string error;
    EXPECT_FALSE(ParseUsbIdList(text, ids, error));
    EXPECT_FALSE(error.empty());
}

// Six bytes of two hex digits each. Blanks may stand between bytes or be left out altogether, but
// may not split a byte: the row beginning 0 011 has twelve digits and still fails.
TEST(TransferSettingsTest, ModeConstantTable)
{
    struct Case {
        const char* text;
        bool ok;
        ModeConstant value;
    };
    const Case cases[] = {
        {"00 11 22 33 44 55", true, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"a1B2c3D4e5F6", true, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}},
        {"0 011 22 33 44 55", false, {}},
        {"00 11 22 33 44", false, {}},
        {"00 11 22 33 44 55 66", false, {}},
        {"00 11 22 33 44 5", false, {}},
        {"zz 11 22 33 44 55", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Nines, a value no good row yields, so a bad text that writes even part of the constant
        // is noticed.
        ModeConstant value{9, 9, 9, 9, 9, 9};
        std::string error;
        EXPECT_EQ(ParseModeConstant(c.text, value, error), c.ok) << c.text;
        const ModeConstant expected = c.ok ? c.value : ModeConstant{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(value, expected) << c.text;
    }
}

TEST(TransferSettingsTest, SettingsTextAndItsErrors)
{
    TransferSettings settings = DefaultTransferSettings();
    std::string error;
    // One text covers what the reader has to put up with: a comment, a CRLF line end, an empty
    // line, a blank before the key, and an equals sign with or without blanks.
    ASSERT_TRUE(ParseTransferSettings("# comment\r\n\n usb_ids = 0483:5740\nmode_constant=01 02 03 04 05 06\n",
                                      settings, error))
        << error;
    EXPECT_EQ(settings.usbIds, (std::vector<UsbDeviceId>{{0x0483, 0x5740}}));
    EXPECT_EQ(settings.modeConstant, (ModeConstant{1, 2, 3, 4, 5, 6}));

    // The first line of the next text is valid, so this copy shows that its ids are not taken over
    // when the second line fails.
    const TransferSettings before = settings;
    EXPECT_FALSE(ParseTransferSettings("usb_ids = 1111:2222\nspeed = 9600\n", settings, error));
    EXPECT_EQ(error, "第2行：未知的设置项'speed'");
    EXPECT_EQ(settings.usbIds, before.usbIds) << "nothing is taken from a bad text";
    EXPECT_FALSE(ParseTransferSettings("usb_ids 1111:2222\n", settings, error));
    EXPECT_EQ(error, "第1行：应为“键 = 值”");
    EXPECT_FALSE(ParseTransferSettings("\nmode_constant = 1\n", settings, error));
    // rfind with position 0 finds the text only at the very start, so this compares the beginning
    // and leaves the rest of the message open.
    EXPECT_EQ(error.rfind("第2行：模式常数", 0), 0u) << error;
}

// No ids are shipped: ids other devices may carry would let the tool talk
// to a device that is not a panel.
TEST(TransferSettingsTest, ShippedFileHoldsTheDocumentedPlaceholders)
{
    EXPECT_TRUE(DefaultTransferSettings().usbIds.empty());
    // Whatever runs the tests has to set this variable to the folder that contains
    // lib/transfer.ini.
    const char* source = std::getenv("KQ_SOURCE_DIR");
    // Fatal, because building a std::string from a null pointer below would be undefined.
    ASSERT_NE(source, nullptr);
    CByteArray bytes;
    CString error;
    ASSERT_TRUE(ReadFileBytes(CString::FromUtf8(std::string(source) + "/lib/transfer.ini"), bytes, error));
    TransferSettings settings;
    std::string parseError;
    // The file is read as bytes and goes through the same parser as any other settings text, so a
    // slip in its syntax shows up here as well.
    ASSERT_TRUE(ParseTransferSettings(std::string(bytes.begin(), bytes.end()), settings, parseError))
        << parseError;
    const TransferSettings defaults = DefaultTransferSettings();
    EXPECT_EQ(settings.usbIds, defaults.usbIds);
    EXPECT_EQ(settings.modeConstant, defaults.modeConstant);
}

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    // A null value removes the variable, which is different from setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied into a string at once, since setenv and unsetenv may invalidate
        // the memory that getenv points to.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts the old state back, also when an ASSERT leaves the test early. Objects in nested scopes
    // undo their changes in reverse order.
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // The pointer is kept and not the text, so the name must outlive the object; the callers pass
    // string literals.
    const char* m_name;
    // Empty when the variable was not set, so the destructor knows to remove it instead of leaving
    // it set to an empty text.
    std::optional<std::string> m_old;
};

TEST(TransferSettingsTest, LoadReadsTheFileThenTheEnvironment)
{
    TempFolder folder;
    // The text made by ToUtf8 lasts until this statement ends, which is long enough because setenv
    // copies it.
    ScopedEnv home("KQCONFIG_HOME", folder.Text().ToUtf8().c_str());
    // Cleared along with the next one, so that values set on the machine running the test cannot
    // override the file.
    ScopedEnv ids("KQ_TRANSFER_USB_IDS", nullptr);
    ScopedEnv constant("KQ_TRANSFER_MODE_CONSTANT", nullptr);

    TransferSettings settings;
    std::string error;
    ASSERT_TRUE(LoadTransferSettings(settings, error)) << error;
    EXPECT_EQ(settings.usbIds, DefaultTransferSettings().usbIds) << "no file: the defaults";

    // The path below the home folder where the settings are looked for. Both values differ from
    // the defaults tested above, at least the ids, which are empty there.
    folder.WriteFile("lib/transfer.ini", "usb_ids = 0483:5740\nmode_constant = 0a 0b 0c 0d 0e 0f\n");
    ASSERT_TRUE(LoadTransferSettings(settings, error)) << error;
    EXPECT_EQ(settings.usbIds, (std::vector<UsbDeviceId>{{0x0483, 0x5740}}));
    EXPECT_EQ(settings.modeConstant, (ModeConstant{10, 11, 12, 13, 14, 15}));

    {
        // Set for this block alone. Both replace what the file says; at the closing brace they are
        // unset again and the file counts once more.
        ScopedEnv idsSet("KQ_TRANSFER_USB_IDS", "1111:2222,3333:4444");
        ScopedEnv constantSet("KQ_TRANSFER_MODE_CONSTANT", "ffeeddccbbaa");
        ASSERT_TRUE(LoadTransferSettings(settings, error)) << error;
        EXPECT_EQ(settings.usbIds, (std::vector<UsbDeviceId>{{0x1111, 0x2222}, {0x3333, 0x4444}}));
        EXPECT_EQ(settings.modeConstant, (ModeConstant{0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA}));
    }
    {
        // The file is still good here, so a bad value in the environment fails the load and does
        // not fall back to the file. The error starts with the name of the variable.
        ScopedEnv bad("KQ_TRANSFER_USB_IDS", "panel");
        EXPECT_FALSE(LoadTransferSettings(settings, error));
        EXPECT_EQ(error.rfind("KQ_TRANSFER_USB_IDS: ", 0), 0u) << error;
    }

    folder.WriteFile("lib/transfer.ini", "usb_ids = nonsense\n");
    // Taken right before the load that fails, so the comparison below shows that a bad file leaves
    // the caller's ids alone.
    const TransferSettings kept = settings;
    EXPECT_FALSE(LoadTransferSettings(settings, error));
    // The message joins the file name, the line number and the text that could not be read, so a
    // user can find the spot.
    EXPECT_NE(error.find("transfer.ini: 第1行：USB标识'nonsense'无效"), std::string::npos) << error;
    EXPECT_EQ(settings.usbIds, kept.usbIds);
}

} // namespace
