/*
 * Exchanges the use flag before testing it, since it decides whether two members follow.
 */
#include "PortCan.h"

namespace {

constexpr uint32_t kPortVersion = 1;

} // namespace

void CPortCan::Serialize(CArchive& ar)
{
    uint32_t version = kPortVersion;
    ar.Exchange(version);
    ar.Exchange(m_bEnable);
    if (m_bEnable != 0) {
        ar.Exchange(m_nPort);
        ar.Exchange(m_nPlcId);
    }
}
