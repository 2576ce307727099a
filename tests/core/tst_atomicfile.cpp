#include "core/atomicfile.h"
#include "core/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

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
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
