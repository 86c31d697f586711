/*
 * Delivers a message as a direct virtual call, with 0 as default answer.
 */
#include "MsgTarget.h"

LRESULT CMsgTarget::WindowProc(unsigned, WPARAM, LPARAM)
{
    return 0;
}

LRESULT SendMessage(CMsgTarget* target, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return target ? target->WindowProc(message, wParam, lParam) : 0;
}
