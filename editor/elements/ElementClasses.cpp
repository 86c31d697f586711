#include "GraphElement.h"

#include "BarGE.h"
#include "DynamicText.h"
#include "PictureGE.h"
#include "SingleColorBitmapLib.h"

// Every element kind adds its class here as it is built. The library items
// the project file stores beside the screens come along: wherever elements
// are read, the pictures they name are too.
void RegisterElementClasses(CClassRegistry& registry)
{
    RegisterElementClass(registry, "CBarGE", [] { return std::make_unique<CBarGE>(); });
    RegisterElementClass(registry, "CDynamicText", [] { return std::make_unique<CDynamicText>(); });
    RegisterTextItemClass(registry);
    RegisterElementClass(registry, "CPictureGE", [] { return std::make_unique<CPictureGE>(); });
    RegisterBitmapLibClasses(registry);
}
