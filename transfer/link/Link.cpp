/*
 * Gives links neutral default operations to override and builds the concrete link from its
 * parameters.
 */
#include "Link.h"

#include "UsbLink.h"

int CLink::GetMaxBlock()
{
    return 0;
}

bool CLink::Receive(uint8_t*, size_t, int)
{
    return true;
}

bool CLink::Close()
{
    return true;
}

bool CLink::SetParams(const CLinkParams&)
{
    return true;
}

bool CLink::Open()
{
    return true;
}

bool CLink::Send(const uint8_t*, size_t, int)
{
    return true;
}

std::string CLink::LastError() const
{
    return {};
}

std::unique_ptr<CLink> CreateLink(const CLinkParams& params)
{
    std::unique_ptr<CLink> link;
    if (params.m_nLinkType == kLinkTypeUsb)
        link = std::make_unique<CUsbLink>();
    // The parameters are applied before the caller sees the link; opening it is left to the
    // caller.
    if (link && !link->SetParams(params))
        link.reset();
    return link;
}
