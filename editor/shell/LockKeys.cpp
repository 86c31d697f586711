/*
 * Chooses at run time how the lock keys' state is read. The factory tests Qt's platform, its X11
 * interface and the XKB library in turn, and a failed test yields the source that reports nothing.
 * The X11 source asks the server afresh on each Read, keeping only the indicator names' atoms.
 */
#include "LockKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <utility>

#if defined(KQ_HAVE_XKB) && QT_CONFIG(xcb)
#define KQ_READ_XKB 1
// Last: the X11 headers define names (None, Bool, KeyPress ...) that Qt's
// headers use.
#include <X11/XKBlib.h>
#endif

namespace {

// A platform that does not tell the keys' state.
class CNoLockKeySource : public ILockKeySource {
public:
    std::optional<LockKeyState> Read() override { return std::nullopt; }
};

#ifdef KQ_READ_XKB
// The X server's keyboard indicators, by their standard names.
class CXkbLockKeySource : public ILockKeySource {
public:
    explicit CXkbLockKeySource(Display* display)
        : m_display(display),
          m_caps(XInternAtom(display, "Caps Lock", False)),
          m_num(XInternAtom(display, "Num Lock", False)),
          m_scroll(XInternAtom(display, "Scroll Lock", False))
    {
    }

    std::optional<LockKeyState> Read() override
    {
        LockKeyState state;
        bool any = false;
        for (const auto& [atom, on] : {std::pair{m_caps, &state.caps}, std::pair{m_num, &state.num},
                                       std::pair{m_scroll, &state.scroll}}) {
            Bool value = False;
            // A name the server does not know leaves its field false: with only Caps Lock found
            // and lit, state is {true, false, false}.
            if (atom != 0 && XkbGetNamedIndicator(m_display, atom, nullptr, &value, nullptr, nullptr)) {
                *on = value != False;
                any = true;
            }
        }
        // No indicator found means unknown, which is not the same as all three off.
        if (!any)
            return std::nullopt;
        return state;
    }

private:
    // Qt's own connection, borrowed: never closed here, and it must outlive this source.
    Display* m_display;
    Atom m_caps;
    Atom m_num;
    Atom m_scroll;
};
#endif

} // namespace

std::unique_ptr<ILockKeySource> MakePlatformLockKeySource()
{
#ifdef KQ_READ_XKB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            // Variables, because the call reads the compiled-in version and writes back the
            // library's.
            int major = XkbMajorVersion;
            int minor = XkbMinorVersion;
            if (Display* display = x11->display(); display && XkbLibraryVersion(&major, &minor))
                return std::make_unique<CXkbLockKeySource>(display);
        }
    }
#endif
    return std::make_unique<CNoLockKeySource>();
}
