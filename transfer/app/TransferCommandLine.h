// The transfer tool's command line. The editor starts it as
// `KQconfigLoader -D -f <package>`. The arguments are looked at only when
// there are more than three, counting the program name; then "-D"/"-d"
// chooses download, "-U"/"-u" upload (which does nothing), and "-f"/"-F"
// takes the next argument as the package path ("-f" as the last argument
// is ignored). Any other argument that is not an option is ignored; an
// unknown option ("-x", "--help") is refused: the program shows its usage.
#pragma once

#include <QString>
#include <QStringList>

enum class TransferDirection { Download, Upload };

struct TransferCommandLine {
    TransferDirection direction = TransferDirection::Download;
    QString packagePath;
    // The first unknown option; empty when there is none.
    QString unknownOption;
};

// How the program is started, for its refusal of an unknown option.
inline constexpr const char* kTransferUsage = "usage: KQconfigLoader [-D|-U] [-f PACKAGE.qw]";

TransferCommandLine ParseTransferCommandLine(const QStringList& arguments);
