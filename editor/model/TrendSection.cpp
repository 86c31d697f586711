/*
 * Forwards to the project's own source set, which keeps the rebuilt sources.
 */
#include "TrendSection.h"

#include "KQ820Project.h"

void CompileTrendSection(CKQ820Project& project, CByteArray& image)
{
    project.m_TrendBuffers.CompileForDspPrm(project, image);
}
