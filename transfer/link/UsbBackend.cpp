/*
 * Turns a UsbResult into text for people: the libusb constant's name alone, or a sentence in the
 * tool's language with that name in brackets. Both work by switches over the enum without a
 * default case, so a new enumerator needs a case in each.
 */
#include "UsbBackend.h"

const char* UsbResultName(UsbResult result)
{
    switch (result) {
    case UsbResult::Success:
        return "LIBUSB_SUCCESS";
    case UsbResult::Io:
        return "LIBUSB_ERROR_IO";
    case UsbResult::InvalidParam:
        return "LIBUSB_ERROR_INVALID_PARAM";
    case UsbResult::Access:
        return "LIBUSB_ERROR_ACCESS";
    case UsbResult::NoDevice:
        return "LIBUSB_ERROR_NO_DEVICE";
    case UsbResult::NotFound:
        return "LIBUSB_ERROR_NOT_FOUND";
    case UsbResult::Busy:
        return "LIBUSB_ERROR_BUSY";
    case UsbResult::Timeout:
        return "LIBUSB_ERROR_TIMEOUT";
    case UsbResult::Overflow:
        return "LIBUSB_ERROR_OVERFLOW";
    case UsbResult::Pipe:
        return "LIBUSB_ERROR_PIPE";
    case UsbResult::Interrupted:
        return "LIBUSB_ERROR_INTERRUPTED";
    case UsbResult::NoMemory:
        return "LIBUSB_ERROR_NO_MEM";
    case UsbResult::NotSupported:
        return "LIBUSB_ERROR_NOT_SUPPORTED";
    case UsbResult::Other:
        // Other leaves the switch and gets the name below, as would a value outside the enum. The
        // names are string literals, so the pointer stays valid and is not freed.
        break;
    }
    return "LIBUSB_ERROR_OTHER";
}

std::string UsbResultReason(UsbResult result)
{
    // Serves Other, whose case sets no text of its own, and a value that no case matches.
    const char* what = "未知的USB错误";
    switch (result) {
    case UsbResult::Success:
        what = "成功";
        break;
    case UsbResult::Io:
        what = "USB读写出错";
        break;
    case UsbResult::InvalidParam:
        what = "USB请求的参数无效";
        break;
    case UsbResult::Access:
        what = "没有访问面板的权限";
        break;
    case UsbResult::NoDevice:
        what = "面板已被拔出或断电";
        break;
    case UsbResult::NotFound:
        what = "面板上找不到所需的接口或端点";
        break;
    case UsbResult::Busy:
        what = "面板正被另一个程序占用";
        break;
    case UsbResult::Timeout:
        what = "面板没有及时应答";
        break;
    case UsbResult::Overflow:
        what = "面板发来的数据超过了一个数据包";
        break;
    case UsbResult::Pipe:
        what = "面板拒绝了这次传输";
        break;
    // Also what a transfer stopped through its stop request reports, so the wording names no fault
    // of the panel.
    case UsbResult::Interrupted:
        what = "传输被中断";
        break;
    case UsbResult::NoMemory:
        what = "内存不足";
        break;
    case UsbResult::NotSupported:
        what = "本系统不支持这项USB操作";
        break;
    case UsbResult::Other:
        break;
    }
    return std::string(what) + "（" + UsbResultName(result) + "）";
}
