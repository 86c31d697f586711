/*
 * Lays out the port table in one pass: the count and zeroed slots go first, and each slot is
 * filled once its record's offset is known.
 */
#include "PortSection.h"

#include "KQ820Project.h"

void CompilePortSection(const CKQ820Project& project, CByteArray& image)
{
    uint32_t count = 0;
    for (const CPortCom& port : project.m_Com)
        if (port.m_bEnable != 0)
            ++count;
    if (project.m_Can.m_bEnable != 0)
        ++count;

    AppendU32(image, count);
    size_t slot = image.size();
    const uint32_t zero = 0;
    AppendBytesRepeated(image, &zero, sizeof zero, count);

    const auto compile = [&](const auto& port) {
        // Growth of the image shows whether the port wrote a record; only then is a slot used up.
        const size_t before = image.size();
        port.CompileForDspPrm(image);
        if (image.size() > before) {
            WriteU32At(image, slot, static_cast<uint32_t>(before));
            slot += sizeof(uint32_t);
        }
    };
    for (const CPortCom& port : project.m_Com)
        compile(port);
    compile(project.m_Can);
}
