#include "ImageFamilies.h"

#include "LampImages.h"
#include "KeyImages.h"

const std::vector<ImageFamily>& ImageFamilies()
{
    // Each family of pictures adds its line here.
    static const std::vector<ImageFamily> families = {
        {"lamps", GenerateLampImages},
        {"function keys", GenerateKeyImages},
    };
    return families;
}
