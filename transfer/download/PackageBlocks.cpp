/*
 * Builds the message texts for parts that cannot be sent, with an empty string meaning no problem.
 * The package check runs the part check over user data, drivers and firmware in that order, and
 * each part check starts with the link check.
 */
#include "PackageBlocks.h"

#include "PackageReader.h"
#include "PartSender.h"

CString LinkBlocksProblem(int maxBlock)
{
    if (BlockDataSize(maxBlock) != 0)
        return CString();
    return CString::Format(u"连接的一帧最多%d字节，容不下一个数据块", maxBlock);
}

CString PartBlocksProblem(const CString& name, uint32_t length, int maxBlock)
{
    const CString link = LinkBlocksProblem(maxBlock);
    if (!link.IsEmpty())
        return link;
    // Cannot be zero here, because the link check above has already returned for that case.
    const size_t n = BlockDataSize(maxBlock);
    const uint32_t blocks = BlockCount(length, n);
    if (blocks <= kMaxPartBlocks)
        return CString();
    return CString::Format(u"下载包中的%s有%u字节，按每块%u字节需要%u个数据块，超过了%u个", name, length,
                           static_cast<unsigned>(n), blocks, kMaxPartBlocks);
}

CString PackageBlocksProblem(const CPackage& package, int maxBlock)
{
    CString problem = PartBlocksProblem(PartTypeName(PartType::UserData), package.UserData().length, maxBlock);
    // Entry i of the table is the driver of port i.
    const std::vector<PackageEntry>& drivers = package.Drivers();
    // Stops at the first problem, so a later part never replaces it. Absent entries are counted
    // too, which keeps i equal to the port number.
    for (size_t i = 0; i < drivers.size() && problem.IsEmpty(); ++i)
        problem = PartBlocksProblem(CString::Format(u"驱动(%u)", static_cast<unsigned>(i)), drivers[i].length,
                                    maxBlock);
    // Both firmware entries, whichever panel takes one of them.
    const struct {
        PanelModel model;
        const char16_t* name;
    } firmwares[] = {{PanelModel::A, u"GUI（固件1）"}, {PanelModel::B, u"GUI（固件2）"}};
    for (const auto& firmware : firmwares) {
        // Null when the package has no firmware for this model, which is not a problem here.
        const PackageEntry* entry = package.FirmwareFor(firmware.model);
        if (problem.IsEmpty() && entry)
            problem = PartBlocksProblem(firmware.name, entry->length, maxBlock);
    }
    return problem;
}
