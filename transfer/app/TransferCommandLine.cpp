/*
 * Parses in two passes: the first looks for an unknown option and, finding one, returns with
 * direction and path still at their defaults; the second fills those in, a later option overriding
 * an earlier one.
 */
#include "TransferCommandLine.h"

TransferCommandLine ParseTransferCommandLine(const QStringList& arguments)
{
    TransferCommandLine result;
    // Options are known or refused whatever their number; what they choose
    // counts only with more than three arguments.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"-f" || argument == u"-F") {
            // Steps over the value, so a package path starting with a dash is not refused.
            ++i;
        } else if (argument.startsWith(QLatin1Char('-')) && argument != u"-D" && argument != u"-d"
                   && argument != u"-U" && argument != u"-u") {
            result.unknownOption = argument;
            return result;
        }
    }
    // With "-f a.qw" the count is three and the path is dropped; "-D -f a.qw" makes four.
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
