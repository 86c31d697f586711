#include "ImageFamilies.h"

#include "KeyImages.h"
#include "LampImages.h"

const std::vector<ImageFamily>& ImageFamilies()
{
    // Each family of pictures adds its line here.
    static const std::vector<ImageFamily> families = {
        {"lamps", GenerateLampImages},
        {"function keys", GenerateKeyImages},
    };
    return families;
}
