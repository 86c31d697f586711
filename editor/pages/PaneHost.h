// CPaneHost: a plain widget that hosts panes inside a dialog. Panes send
// their notifications to the nearest page around them (CPropPage::
// GetHostPage); a dialog is no page, so it puts its panes in one of these
// and hears their messages through the handler.
//
//     auto* host = new CPaneHost(this, [this](unsigned message, WPARAM, LPARAM) {
//         if (message == WM_ADDR_CHANGED)
//             OnAddressChanged();
//         return LRESULT{0};
//     });
//     m_pPane = new CAddrPage(host);
#pragma once

#include "PropPage.h"

#include <functional>

class CPaneHost : public CPropPage {
    Q_OBJECT

public:
    using Handler = std::function<LRESULT(unsigned message, WPARAM wParam, LPARAM lParam)>;

    CPaneHost(QWidget* parent, Handler handler);

    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

private:
    Handler m_Handler;
};
