// Aids of the end-to-end tests: the sample project compiled by the built
// kqtool (the editor's own compiler), run by the simulator's runtime with
// synchronous ports, register values put into the simulated PLC or the
// panel memory, the elements of the screen shown found by kind, and parts
// of the display compared with reviewed PNG pictures.
//
// The pictures live in tools/endtoend/tests/golden/, one per element kind
// and state, at one PNG pixel per panel pixel. They are made again only on
// purpose, after looking at what changed:
//
//     KQ_UPDATE_GOLDENS=1 ctest --test-dir build-test -R EndToEndTest
//
// which writes every picture the tests compare instead of comparing. A
// failing comparison writes what the panel showed to
// <build>/endtoend-actual/NAME.png and prints both as text.
#pragma once

#include "AddressRef.h"
#include "CommPort.h"
#include "DisplayManager.h"
#include "LcdDevice.h"
#include "PanelMemory.h"
#include "PngReading.h"
#include "PngWriter.h"
#include "QwrunSession.h"
#include "Runtime.h"
#include "Screen.h"
#include "SimPlcMemory.h"
#include "Widget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace endtoend {

namespace fs = std::filesystem;

inline std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies samples/demo.ZVX into `folder` and compiles it there with the
// built kqtool into `image`; false with kqtool's messages in `error`.
inline bool CompileSample(const fs::path& folder, const std::string& image, std::string& error)
{
    const fs::path project = folder / "demo.ZVX";
    std::error_code code;
    fs::copy_file(fs::path(EnvOr("KQ_SOURCE_DIR", ".")) / "samples" / "demo.ZVX", project,
                  fs::copy_options::overwrite_existing, code);
    if (code) {
        error = code.message();
        return false;
    }
    const fs::path messages = folder / "kqtool.txt";
    const std::string command = "KQCONFIG_HOME='" + EnvOr("KQ_SOURCE_DIR", ".") + "' '" +
                                EnvOr("KQ_BUILD_DIR", ".") + "/bin/kqtool' compile '" + project.string() + "' '" +
                                (folder / image).string() + "' >'" + messages.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
        error = ReadBytes(messages);
        return false;
    }
    return true;
}

// A found element: its object and its rectangle on the display.
struct FoundElement {
    CWidget* widget = nullptr;
    PanelRect rect;
};

// One run of an image: a fresh runtime started as qwrun starts it.
class PanelRun {
public:
    explicit PanelRun(const std::string& image) { m_bStarted = m_session.Start(image); }

    bool IsStarted() const { return m_bStarted; }
    void Run(int ticks) { m_session.Run(ticks); }

    // Switches to screen `number` and runs until it is drawn.
    void ShowScreen(int number)
    {
        GetDisplayManager().PostRequest(CDisplayManager::kSwitch, number);
        Run(3);
    }

    // The nth element (from 0) of `kind` on the screen shown.
    static FoundElement Find(int kind, int nth = 0)
    {
        FoundElement found;
        GetActiveScreen().ForEachWidget([&](CElementRef& ref, CWidget& widget) {
            if (ref.GetKind() == kind && nth-- == 0) {
                found.widget = &widget;
                found.rect = widget.GetDisplayRect();
            }
        });
        return found;
    }

    // Stores `bytes` (little-endian, as the panel reads them) in the
    // register of binding `slot` of `element`: in the simulated PLC, or in
    // the panel memory for a panel register.
    static bool SetValue(const FoundElement& element, const std::vector<uint8_t>& bytes, int slot = 0)
    {
        const CCommRequest* request = element.widget ? element.widget->GetBinding(slot) : nullptr;
        if (!request)
            return false;
        const CAddressRef& address = request->GetAddress();
        std::vector<uint8_t> data(address.GetByteLength(), 0);
        std::copy_n(bytes.begin(), std::min(bytes.size(), data.size()), data.begin());
        EncodeValue(address, data.data(), data.size());
        if (address.IsPanelRegister())
            return GetPanelMemory().Write(address, data.data(), data.size()) != 0;
        return GetSimPlcMemory().Write(address, data.data(), data.size());
    }

    // The display inside `rect`, one PNG pixel per panel pixel, in the
    // LCD's colours.
    static RgbImage Crop(const PanelRect& rect)
    {
        RgbImage picture(rect.Width(), rect.Height());
        const CSurface& display = *GetDisplayManager().GetSurface();
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                picture.Set(x, y, display.GetPixel(rect.left + x, rect.top + y) ? kLit : kUnlit);
        return picture;
    }

    // The display's frame buffer as it stands.
    static std::vector<uint8_t> FrameBuffer()
    {
        CLcdDevice& lcd = GetLcdDevice();
        return std::vector<uint8_t>(lcd.GetFrameBuffer(), lcd.GetFrameBuffer() + lcd.GetFrameBufferSize());
    }

    static constexpr uint32_t kLit = 0x202020;
    static constexpr uint32_t kUnlit = 0x54BC0D;

private:
    CRuntime m_runtime;
    CQwrunSession m_session;
    bool m_bStarted = false;
};

// The picture as text, '#' lit and '.' unlit, for failure messages.
inline std::string AsText(const RgbImage& picture)
{
    std::string text;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            text += picture.Get(x, y) == PanelRun::kLit ? '#' : '.';
        text += '\n';
    }
    return text;
}

// Compares `picture` with the pixels of golden/NAME.png, or writes it there when
// KQ_UPDATE_GOLDENS is set.
inline void ExpectGolden(const std::string& name, const RgbImage& picture)
{
    const fs::path golden =
        fs::path(EnvOr("KQ_SOURCE_DIR", ".")) / "tools" / "endtoend" / "tests" / "golden" / (name + ".png");
    CString error;
    if (!EnvOr("KQ_UPDATE_GOLDENS", "").empty()) {
        EXPECT_TRUE(WritePng(CString::FromUtf8(golden.string()), picture, error)) << error.ToUtf8();
        return;
    }
    const std::optional<RgbImage> expected = DecodePng(ReadBytes(golden));
    if (expected && expected->width == picture.width && expected->height == picture.height
        && expected->pixels == picture.pixels)
        return;
    const fs::path actual = fs::path(EnvOr("KQ_BUILD_DIR", ".")) / "endtoend-actual" / (name + ".png");
    std::error_code code;
    fs::create_directories(actual.parent_path(), code);
    WritePng(CString::FromUtf8(actual.string()), picture, error);
    ADD_FAILURE() << name << " differs from " << golden << " (the panel's picture is in " << actual << "):\n"
                  << AsText(picture);
}

} // namespace endtoend
