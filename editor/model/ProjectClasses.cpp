#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "LangDefine.h"

// The one place that lists the tagged classes: element kinds join through
// RegisterElementClasses, so a new kind needs nothing here.
void RegisterProjectClasses(CClassRegistry& registry)
{
    registry.Register(kProjectClassName, kProjectSchema, [] { return std::make_unique<CKQ820Project>(); });
    RegisterScreenClasses(registry);
    RegisterLanguageClasses(registry);
    RegisterElementClasses(registry);
}
