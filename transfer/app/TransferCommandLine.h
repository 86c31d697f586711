// The transfer tool's command line. The editor starts it as
// `KQconfigLoader -D -f <package>`. The arguments are looked at only when
// there are more than three, counting the program name; then "-D"/"-d"
// chooses download, "-U"/"-u" upload (which does nothing), and "-f"/"-F"
// takes the next argument as the package path ("-f" as the last argument
// is ignored). Anything else is ignored.
#pragma once

#include <QString>
#include <QStringList>

enum class TransferDirection { Download, Upload };

struct TransferCommandLine {
    TransferDirection direction = TransferDirection::Download;
    QString packagePath;
};

TransferCommandLine ParseTransferCommandLine(const QStringList& arguments);
