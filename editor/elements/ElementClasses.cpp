#include "GraphElement.h"

#include "AsciiGE.h"
#include "BarGE.h"
#include "EventListGE.h"
#include "FunckeyGE.h"
#include "DynamicText.h"
#include "PictureGE.h"
#include "RegisterGE.h"
#include "SingleColorBitmapLib.h"
#include "TrendGE.h"
#include "LedGE.h"
#include "StaticText.h"

// Every element kind adds its class here as it is built. The library items
// the project file stores beside the screens come along: wherever elements
// are read, the pictures they name are too.
void RegisterElementClasses(CClassRegistry& registry)
{
    RegisterElementClass(registry, "CBarGE", [] { return std::make_unique<CBarGE>(); });
    RegisterElementClass(registry, "CAsciiGE", [] { return std::make_unique<CAsciiGE>(); });
    RegisterElementClass(registry, "CEventListGE", [] { return std::make_unique<CEventListGE>(); });
    RegisterElementClass(registry, "CDynamicText", [] { return std::make_unique<CDynamicText>(); });
    RegisterTextItemClass(registry);
    RegisterElementClass(registry, "CPictureGE", [] { return std::make_unique<CPictureGE>(); });
    RegisterElementClass(registry, "CTrendGE", [] { return std::make_unique<CTrendGE>(); });
    RegisterElementClass(registry, "CLedGE", [] { return std::make_unique<CLedGE>(); });
    RegisterElementClass(registry, "CStaticText", [] { return std::make_unique<CStaticText>(); });
    RegisterElementClass(registry, "CFunckeyGE", [] { return std::make_unique<CFunckeyGE>(); });
    RegisterFunckeyActionClasses(registry);
    RegisterElementClass(registry, "CRegisterGE", [] { return std::make_unique<CRegisterGE>(); });
    RegisterBitmapLibClasses(registry);
}
