#include "PackageSources.h"

#include "EditorState.h"
#include "HardwareCatalogue.h"
#include "KQ820Project.h"
#include "PLCLibrary.h"
#include "ProjectProcedures.h"

bool GetPackageSources(const CKQ820Project& project, PackageSources& sources)
{
    sources = PackageSources{};
    sources.userData = project.m_strCompileFilePath;
    sources.drivers.resize(kPackageDriverCount);
    for (int port = 0; port < kPackageDriverCount; ++port) {
        if (!project.IsPortEnabled(port))
            continue;
        int manufacturer = 0;
        int entry = 0;
        if (!FindPLCInLibrary(project.GetPortPlcId(port), manufacturer, entry)) {
            ReportUnknownProtocol(port, project.GetPortPlcId(port));
            return false;
        }
        sources.drivers[static_cast<size_t>(port)] = GetPLCProtocolFile(manufacturer, entry, port);
    }
    const CHardwareInfo& model = GetEditorState().HardwareInfo();
    // A model that names no firmware file leaves the folder's own path, which
    // then fails to open like a missing file and is named in the message.
    sources.firmware1 = model.GetHWFilePath(false);
    if (sources.firmware1.IsEmpty())
        sources.firmware1 = GetHardwareFolder();
    sources.firmware2 = model.GetHWFilePath(true);
    return true;
}
