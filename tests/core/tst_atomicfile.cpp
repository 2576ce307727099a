#include "core/atomicfile.h"
#include "core/deviceoutput.h"
#include "core/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowers the file-size limit so writes past it fail as on a full disk; restores it on scope exit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};
} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT

private slots:
    void replacesTheWholeFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        writeFileAtomically(path, "first version, rather long");
        writeFileAtomically(path, "second");
        QCOMPARE(readAll(path), QByteArray("second"));
    }

    void fullDiskLeavesTheOldFileWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("larger than the write buffer") << 64 * 1024;
        // Held in QSaveFile's buffer until the commit, whose failed flush QSaveFile itself overlooks: the
        // old file was replaced by the 4096 bytes that fitted.
        QTest::newRow("within the write buffer") << 8 * 1024;
    }

    void fullDiskLeavesTheOldFileWhole() {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        writeFileAtomically(path, "old content");
        bool failed = false;
        {
            FileSizeLimit limit(4096);
            try {
                writeFileAtomically(path, QByteArray(size, 'x'));
            } catch (const Error& error) {
                failed = true;
                QVERIFY(error.message().contains(path));
            }
        }
        QVERIFY(failed);
        QCOMPARE(readAll(path), QByteArray("old content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.txt")});
    }

    // Written as produced: a full disk midway, or the producer's own failure, leaves the old file whole.
    void streamedWriteFailingMidwayLeavesTheOldFile_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("expected");
        QTest::newRow("disk full") << true << QStringLiteral("：文件超过系统允许的大小");
        QTest::newRow("producer fails") << false << QStringLiteral("第 500 行算不出");
    }

    void streamedWriteFailingMidwayLeavesTheOldFile() {
        QFETCH(bool, diskFull);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        writeFileAtomically(path, "old content");
        QString message;
        {
            FileSizeLimit limit(diskFull ? 4096 : RLIM_INFINITY);
            try {
                writeFileStreamed(path, [diskFull](QIODevice& file) {
                    DeviceOutput out(file);
                    for (int line = 0; line < 100000; ++line) {
                        if (!diskFull && line == 500)
                            throw Error(QStringLiteral("第 500 行算不出"));
                        out.write(QByteArrayView("a line of the output\n"));
                    }
                    out.flush();
                });
            } catch (const Error& error) {
                message = error.message();
            }
        }
        QVERIFY2(message.endsWith(expected), qPrintable(message));
        QCOMPARE(message.contains(path), diskFull);
        QCOMPARE(readAll(path), QByteArray("old content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.txt")});
        writeFileStreamed(path, [](QIODevice& file) {
            DeviceOutput out(file);
            out.write(QByteArrayView("new"));
            out.flush();
        });
        QCOMPARE(readAll(path), QByteArray("new"));
    }

    void missingFolderIsReported() {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(Error,
                                 writeFileAtomically(dir.filePath(QStringLiteral("no/such/f.txt")), "x"));
        // The reason is a Chinese sentence, not the system's English text.
        const QString path = dir.filePath(QStringLiteral("no/such/f.txt"));
        try {
            writeFileAtomically(path, "x");
        } catch (const Error& error) {
            QCOMPARE(error.message(), QStringLiteral("无法写入文件“%1”：文件夹不存在").arg(path));
        }
    }

    // Past the file-size limit, as on a full disk: the reason was "写入出错", or nothing after a failed
    // commit.
    void fileTooLargeNamesTheReason() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        FileSizeLimit limit(4096);
        try {
            writeFileAtomically(path, QByteArray(8 * 1024, 'x'));
            QFAIL("written");
        } catch (const Error& error) {
            QCOMPARE(error.message(), QStringLiteral("无法写入文件“%1”：文件超过系统允许的大小").arg(path));
        }
    }

    // An existing file the user may not write: QSaveFile's own refusal carried no system reason, so it read
    // "写入出错" where a new file in a folder without permission read "没有权限". Root may write anything:
    // the write is then tried by a child process that gave its rights up.
    void existingFileWithoutPermission() {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther));
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        writeFileAtomically(path, "old content");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        QCOMPARE(messageOfWrite(path), QStringLiteral("无法写入文件“%1”：没有权限").arg(path));
        QCOMPARE(readAll(path), QByteArray("old content"));
    }

private:
    static QString messageOfWrite(const QString& path) {
        const auto attempt = [&] {
            try {
                writeFileAtomically(path, "new");
                return QString();
            } catch (const Error& error) {
                return error.message();
            }
        };
        if (geteuid() != 0)
            return attempt();
        int pipe[2];
        if (::pipe(pipe) != 0)
            return QStringLiteral("no pipe");
        const pid_t child = fork();
        if (child == 0) {
            ::close(pipe[0]);
            const QByteArray message =
                setgid(65534) == 0 && setuid(65534) == 0 ? attempt().toUtf8() : QByteArray("no setuid");
            const ssize_t written = ::write(pipe[1], message.constData(), std::size_t(message.size()));
            _exit(written == message.size() ? 0 : 1);
        }
        ::close(pipe[1]);
        QByteArray message;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, n);
        ::close(pipe[0]);
        waitpid(child, nullptr, 0);
        return QString::fromUtf8(message);
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
