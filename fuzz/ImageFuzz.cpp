// The simulator's runtime on a panel image with key presses. The first byte
// gives the number of presses (up to 15), the next bytes their key codes;
// the rest is the image.
#include "FuzzRuntime.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t keyCount = std::min<size_t>(data[0] % 16, size - 1);
    const std::string path = fuzz::WriteScratch("image.bin", data + 1 + keyCount, size - 1 - keyCount);
    fuzz::RunImage(path, data + 1, keyCount);
    return 0;
}
