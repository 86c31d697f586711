// What the transfer tool must know about the panel that its USB side does
// not tell: the USB vendor:product ids under which the panel (its
// application and its boot loader) appears, and the six-byte mode constant
// of commands 2, 4 and 5.
//
// They are read from lib/transfer.ini in the program folder when it exists,
// and each may be replaced by the environment:
//   KQ_TRANSFER_USB_IDS        e.g. "1209:0001,1209:0002"
//   KQ_TRANSFER_MODE_CONSTANT  e.g. "00 00 00 00 00 00"
// No ids are built in (the panel's must be configured) and the built-in
// mode constant is a zero placeholder: a real panel needs its own.
#pragma once

#include "CString.h"
#include "TransferFrame.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct UsbDeviceId {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    friend bool operator==(const UsbDeviceId&, const UsbDeviceId&) = default;
};

struct TransferSettings {
    std::vector<UsbDeviceId> usbIds;
    ModeConstant modeConstant{};
};

// The most ids one list may name.
constexpr size_t kMaxUsbIds = 32;

constexpr const char* kUsbIdsVariable = "KQ_TRANSFER_USB_IDS";
constexpr const char* kModeConstantVariable = "KQ_TRANSFER_MODE_CONSTANT";

// No USB ids and a zero mode constant.
TransferSettings DefaultTransferSettings();
ModeConstant DefaultModeConstant();

// "vvvv:pppp" pairs of four hex digits, separated by commas or spaces; an
// empty text is an empty list. False with `error` set on anything else.
bool ParseUsbIdList(std::string_view text, std::vector<UsbDeviceId>& ids, std::string& error);
// Twelve hex digits, spaces allowed between the bytes.
bool ParseModeConstant(std::string_view text, ModeConstant& constant, std::string& error);
// "vvvv:pppp" of one id.
std::string FormatUsbId(const UsbDeviceId& id);

// Applies a settings text over `settings`: lines "key = value", '#' starts a
// comment line, keys "usb_ids" and "mode_constant". An unknown key or a bad
// value is an error naming the line; `settings` is then left as it was.
bool ParseTransferSettings(std::string_view text, TransferSettings& settings, std::string& error);

// lib/transfer.ini in the program folder.
CString TransferSettingsPath();
// The defaults, then the settings file when it exists, then the environment.
// False with `error` set when the file or a variable holds a bad value.
bool LoadTransferSettings(TransferSettings& settings, std::string& error);
