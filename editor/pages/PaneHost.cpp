/*
 * Passes window messages to the handler, whose result is returned as is; with an empty handler
 * CPropPage treats them.
 */
#include "PaneHost.h"

#include <utility>

CPaneHost::CPaneHost(QWidget* parent, Handler handler) : CPropPage(0, parent), m_Handler(std::move(handler))
{
}

LRESULT CPaneHost::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (m_Handler)
        return m_Handler(message, wParam, lParam);
    return CPropPage::WindowProc(message, wParam, lParam);
}
