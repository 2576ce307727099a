#pragma once

// pluvane-calc pipes on the network a window test pasted, with the test catalogue's formula (测试省 测试市:
// type 4369, a1 2011, c 0.811, b 8, n 0.711) given inline, so that the window's cells can be compared with
// the command line's.
#include "calc/pipes/pipecsv.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The rows of `pluvane-calc pipes --format csv` on `network` (CSV text), the header first; empty when the
// command did not run.
inline QList<QStringList> cliPipeRows(const QString& network, const QStringList& options) {
    QTemporaryDir folder;
    QFile file(folder.filePath("network.csv"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(network.toUtf8());
    file.close();
    QProcess cli;
    cli.start(PLUVANE_CALC_PATH, QStringList{"pipes", "--input", file.fileName(), "--type", "4369", "--a1",
                                             "2011", "--c", "0.811", "--b", "8", "--n", "0.711"} +
                                     options + QStringList{"--format", "csv"});
    if (!cli.waitForFinished(30000))
        return {};
    return splitDelimited(QString::fromUtf8(cli.readAllStandardOutput()), u',');
}
