#include "GraphElement.h"

#include "BarGE.h"

// Every element kind adds its class here as it is built.
void RegisterElementClasses(CClassRegistry& registry)
{
    RegisterElementClass(registry, "CBarGE", [] { return std::make_unique<CBarGE>(); });
}
