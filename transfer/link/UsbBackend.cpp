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
        break;
    }
    return "LIBUSB_ERROR_OTHER";
}
