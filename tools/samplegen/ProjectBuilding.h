// Building projects through the model's API, for the sample generator and
// the tests that need a whole project: addresses set the way the address
// pane leaves them, elements placed on a screen, and the few elements every
// such project has.
#pragma once

#include "Addr.h"
#include "FunckeyGE.h"
#include "HMIFrame.h"
#include "StaticText.h"

#include <memory>

void PlcBit(CAddr& address, const char16_t* reg, int number);
void PlcWord(CAddr& address, const char16_t* reg, int number);
void PanelBit(CAddr& address, int word, int bit);
void PanelWord(CAddr& address, int word);

// Puts the element at (left, top) on the screen; the element, or null when
// the screen refused it.
template <class Element>
Element* Place(CHMIFrame& screen, std::unique_ptr<Element> element, int left, int top)
{
    element->SetLeft(left);
    element->SetTop(top);
    Element* raw = element.get();
    return screen.AddElement(std::move(element)) ? raw : nullptr;
}

// A static text in the dot font of size index `sizeIndex`.
std::unique_ptr<CStaticText> DotText(const CString& text, int sizeIndex);
// A function key with code `code` that jumps (`jumpKind`) to `screen`.
std::unique_ptr<CFunckeyGE> JumpKey(int code, int jumpKind, int screen);
