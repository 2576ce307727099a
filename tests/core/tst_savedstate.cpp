// The main window's state in options.ini: one key table, one replacement of the file per save.
#include "core/savedstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The tests share one filled state and pass it through a SettingsFile, either to a recording
// function in place of the disk or to a real file.
class TestSavedState : public QObject {
    Q_OBJECT

    static SavedState wholeState() {
        // Sets each of the ten keys to a value unlike what a missing key would give, such as false
        // for the flag, so a key lost on the way out or back makes a comparison fail.
        SavedState state;
        state.setText(StateKey::Province, QStringLiteral("广东"));
        state.setText(StateKey::City, QStringLiteral("广州"));
        state.setInteger(StateKey::FormulaNumber, 2);
        state.setText(StateKey::RepeatYear, QStringLiteral("5"));
        state.setText(StateKey::StormTime, QStringLiteral("20"));
        state.setText(StateKey::FlowK, QStringLiteral("1.2"));
        state.setText(StateKey::FlowArea, QStringLiteral("800"));
        state.setText(StateKey::RunoffCoefficient, QStringLiteral("0.7"));
        state.setFlag(StateKey::ShowAreaDefine, false);
        state.setText(StateKey::Conversion, QStringLiteral("0.006"));
        return state;
    }

private slots:
    // A kill between two writes must not leave a mix of old and new values: the save is one replacement
    // holding every key.
    void saveIsOneReplacementOfTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("options.ini"));
        QList<QByteArray> writes;
        // The function given here takes the place of the file write and only records the content,
        // so the number of recorded entries is the number of times the file would have been
        // replaced.
        SettingsFile settings(path,
                              [&writes](const QString&, const QByteArray& content) { writes << content; });
        writeSavedState(settings, wholeState());
        QCOMPARE(writes.size(), 1);
        const QByteArray& content = writes.first();
        // The line end is part of each match, so "公式编号 = 2" would not be satisfied by 20. The flag
        // is stored as 0. The order of the lines, and which section a key stands in, are not
        // checked by this loop.
        for (const char* line :
             {"[LASTDATA]", "省 = 广东", "市 = 广州", "公式编号 = 2", "重现期 = 5", "降雨历时 = 20",
              "流量校正系数 = 1.2", "汇水面积 = 800", "综合径流系数 = 0.7", "[OPTIONS]",
              "显示适用范围图示 = 0", "i与q的换算 = 0.006"})
            QVERIFY2(content.contains(QByteArray(line) + "\r\n"), line);
    }

    void stateComesBackAndKeepsOtherKeys() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("options.ini"));
        SettingsFile settings(path);
        // Written before the state and in a section the state does not use: saving must carry it
        // over although the file is replaced as a whole.
        settings.writeString(QStringLiteral("SHARE"), QStringLiteral("phone"), QStringLiteral("13800138000"));
        writeSavedState(settings, wholeState());
        // A new SettingsFile on the same path makes the values come from the disk, not from
        // anything the writing object might hold.
        QCOMPARE(readSavedState(SettingsFile(path)), wholeState());
        QCOMPARE(settings.readString(QStringLiteral("SHARE"), QStringLiteral("phone")),
                 QStringLiteral("13800138000"));
    }

    // The file is never created. A missing text reads as empty, while integers and flags give back
    // the caller's fallback; the flag asks with true, so an absent key read as false would fail.
    void missingKeysReadAsTheDefaults() {
        QTemporaryDir dir;
        const SavedState state = readSavedState(SettingsFile(dir.filePath(QStringLiteral("options.ini"))));
        QVERIFY(state.text(StateKey::Province).isEmpty());
        QCOMPARE(state.integer(StateKey::FormulaNumber, 0), 0);
        QCOMPARE(state.flag(StateKey::ShowAreaDefine, true), true);
    }
};

QTEST_GUILESS_MAIN(TestSavedState)
#include "tst_savedstate.moc"
