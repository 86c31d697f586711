// Picture (element kind 7): bitmap table entry [state value] and text table
// entry [state value] at the element's top-left corner; without bindings
// entry 0. No payload.
#pragma once

#include "Widget.h"

class CPictureWidget : public CWidget {
};
