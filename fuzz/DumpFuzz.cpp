// kqtool dump: the listing of a panel image made from its bytes alone,
// whatever file the command line names.
#include "FuzzSupport.h"
#include "ImageDump.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool whole = false;
    const std::string listing = DumpImage(std::vector<uint8_t>(data, data + size), &whole);
    // A sound image always has a listing.
    if (whole && listing.empty())
        __builtin_trap();
    return 0;
}
