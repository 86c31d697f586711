#include "TransferCommandLine.h"

TransferCommandLine ParseTransferCommandLine(const QStringList& arguments)
{
    TransferCommandLine result;
    if (arguments.size() <= 3)
        return result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"-D" || argument == u"-d") {
            result.direction = TransferDirection::Download;
        } else if (argument == u"-U" || argument == u"-u") {
            result.direction = TransferDirection::Upload;
        } else if (argument == u"-f" || argument == u"-F") {
            if (i + 1 < arguments.size())
                result.packagePath = arguments[++i];
        }
    }
    return result;
}
