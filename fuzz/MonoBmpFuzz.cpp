// The 1-bit BMP reader of the picture library: any file the user adds.
#include "FuzzSupport.h"
#include "MonoBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMonoBmp bitmap;
    if (DecodeMonoBmp(CByteArray(data, data + size), bitmap) != MonoBmpStatus::Ok)
        return 0;
    // The rows hold the whole picture.
    const size_t rowBytes = (static_cast<size_t>(bitmap.m_Width) + 7) / 8;
    if (bitmap.m_Rows.size() < rowBytes * static_cast<size_t>(bitmap.m_Height))
        __builtin_trap();
    return 0;
}
