#include "ScreenSection.h"

#include "HMIFrame.h"
#include "KQ820Project.h"

#include <algorithm>
#include <vector>

void CompileScreenSection(CKQ820Project& project, CByteArray& image)
{
    // The list is kept sorted by the project; ordering a copy here guards
    // the panel's search against a list that came unsorted from a file.
    std::vector<CHMIFrame*> screens;
    for (const auto& screen : project.m_Frames)
        screens.push_back(screen.get());
    std::stable_sort(screens.begin(), screens.end(),
                     [](const CHMIFrame* a, const CHMIFrame* b) { return a->GetNumber() < b->GetNumber(); });

    AppendU32(image, static_cast<uint32_t>(screens.size()));
    size_t slot = image.size();
    const uint32_t zero = 0;
    AppendBytesRepeated(image, &zero, sizeof zero, screens.size());
    for (CHMIFrame* screen : screens) {
        WriteU32At(image, slot, static_cast<uint32_t>(image.size()));
        slot += sizeof(uint32_t);
        screen->CompileForDspPrm(image);
    }
}
