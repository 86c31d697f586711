/*
 * Finds the sources object held by the current runtime.
 */
#include "WidgetSources.h"

#include "Runtime.h"

CWidgetSources& GetWidgetSources()
{
    return CRuntime::Current().Manager<CWidgetSources>();
}
