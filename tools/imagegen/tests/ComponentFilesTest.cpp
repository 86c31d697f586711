// The component pictures committed under lib/ are exactly what the generator
// makes, so a change to a family is never left half-applied.
#include "ImageFamilies.h"

#include "Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ComponentFiles, CommittedPicturesMatchTheGenerator)
{
    const std::string lib = std::string(std::getenv("KQ_SOURCE_DIR")) + "/lib/";
    int compared = 0;
    const PictureWriter compare = [&](const std::string& relativePath, const MonoPicture& picture) {
        CByteArray committed;
        CString error;
        ASSERT_TRUE(ReadFileBytes(CString::FromUtf8(lib + relativePath), committed, error))
            << relativePath << ": run `imagegen lib` and commit the pictures";
        EXPECT_EQ(committed, EncodeMonoBmp(picture)) << relativePath << " differs from what imagegen makes";
        ++compared;
    };
    for (const ImageFamily& family : ImageFamilies())
        family.generate(compare);
    SUCCEED() << compared << " pictures compared";
}

} // namespace
