#include "DataTransferList.h"

namespace {

constexpr uint32_t kDataTransferListVersion = 2;

// The fewest bytes a stored task takes: its version, three ints and three
// u16, then three addresses of at least 38 bytes each (version 1, empty
// 8-bit texts). Bounds the stored count before anything is read.
constexpr size_t kMinStoredTaskSize = 4 + 3 * 4 + 3 * 2 + 3 * 38;

} // namespace

bool CDataTransferList::AddItem(const CDataTransferItem& item)
{
    for (const CDataTransferItem& existing : m_Items)
        if (existing.IsSameTask(item))
            return false;
    m_Items.push_back(item);
    return true;
}

void CDataTransferList::RefreshRegisters()
{
    for (CDataTransferItem& item : m_Items)
        item.RefreshRegisters();
}

void CDataTransferList::SwapPort(int a, int b)
{
    for (CDataTransferItem& item : m_Items)
        item.SwapPort(a, b);
}

void CDataTransferList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteU32(kDataTransferListVersion);
        ar.WriteU32(static_cast<uint32_t>(m_Items.size()));
        for (CDataTransferItem& item : m_Items)
            item.Serialize(ar);
        return;
    }

    ar.ReadU32(); // any version reads the same
    const uint32_t count = ar.ReadU32();
    if (count > ar.Remaining() / kMinStoredTaskSize)
        ar.Fail("data-transfer task count larger than the data");
    std::vector<CDataTransferItem> loaded(count);
    for (CDataTransferItem& item : loaded)
        item.Serialize(ar);
    m_Items.insert(m_Items.end(), loaded.begin(), loaded.end());
}

void CDataTransferList::CompileForDspPrm(CByteArray& image)
{
    AppendU32(image, static_cast<uint32_t>(m_Items.size()));
    size_t slot = image.size();
    const uint32_t zero = 0;
    AppendBytesRepeated(image, &zero, sizeof zero, m_Items.size());
    for (CDataTransferItem& item : m_Items) {
        PadToFour(image);
        WriteU32At(image, slot, static_cast<uint32_t>(image.size()));
        slot += sizeof(uint32_t);
        item.CompileForDspPrm(image);
    }
}
