// The families of component pictures the generator makes. Each family writes
// its files through the given writer, under a path relative to lib/.
#pragma once

#include "MonoBmpWriter.h"

#include <functional>
#include <string>
#include <vector>

using PictureWriter = std::function<void(const std::string& relativePath, const MonoPicture& picture)>;

struct ImageFamily {
    const char* name;
    void (*generate)(const PictureWriter& write);
};

// Every family, in the order they are written.
const std::vector<ImageFamily>& ImageFamilies();
