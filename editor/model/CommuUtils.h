// Value tables of the serial settings of a project port.
//
// A port stores table indexes, never the values: the combo boxes list each
// table's texts in index order (so a selection is the index), the catalogue
// parsers turn catalogue words into indexes, and the compile-value maps turn
// an index into the value the panel image carries.
//
// A parser that meets a word outside its table, or a map that meets an index
// outside its table, says so through the message road and returns the
// table's entry 0, so reading or compiling can go on.
#pragma once

#include "CString.h"

#include <vector>

namespace CommuUtils {

// Texts the combo boxes list, in index order.
std::vector<CString> BaudRateTexts();
std::vector<CString> DataBitTexts();
std::vector<CString> StopBitTexts();
// The parity texts come from the string table.
std::vector<CString> VerifyBitTexts();

// "RS232", "RS485", "RS422" for 0, 1, 2; "ERROR" for any other index.
CString SerialTypeText(int serialType);

// Catalogue words to table indexes; words are compared in upper case.
int TransSerialType(const CString& text);   // "RS232" 0; "RS485-2"/"RS485" 1; "RS485-4"/"RS422" 2
int TransBaudRate(const CString& text);     // one of the nine baud texts
int TransDataBit(const CString& text);      // "7" 0, "8" 1
int TransStopBit(const CString& text);      // "1" 0, "2" 1
int TransAddressWidth(const CString& text); // "BIT" 0, "WORD" 1, "DWORD" 2
int TransDataMode(const CString& text);     // "OCT" 0, "DEC" 1, "HEX" 2
int TransAddressMode(const CString& text);  // "BIT" 0, "BYTE" 1, "WORD" 2, "DWORD" 3

// Table indexes to the values compiled into the panel image.
int SerialTypeCompileValue(int serialType); // RS232 0, RS485 2, RS422 1
int DataBitCompileValue(int dataBit);       // 7, 8
int VerifyBitCompileValue(int verifyBit);   // 'N', 'O', 'E'
int BaudRateCompileValue(int baudRate);     // the baud rate itself (index 8: 187500)
int StopBitCompileValue(int stopBit);       // 1, 2

} // namespace CommuUtils
