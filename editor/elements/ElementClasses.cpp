#include "GraphElement.h"

// Every element kind adds its class here as it is built.
void RegisterElementClasses(CClassRegistry&) {}
