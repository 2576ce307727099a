#pragma once

#include "core/settingsfile.h"

#include <QMap>
#include <QString>

// What the main window keeps in options.ini between runs.
enum class StateKey {
    Province,
    City,
    FormulaNumber, // the formula chooser's entry
    RepeatYear,
    StormTime,
    FlowK,
    FlowArea,
    RunoffCoefficient,
    ShowAreaDefine, // "显示适用范围图示" checked
    Conversion,     // "i 与 q 的换算": "167" or "0.006"
};

// The values as text, by key; a key the file does not hold is absent.
class SavedState {
public:
    QString text(StateKey key) const { return m_values.value(key); }
    // A value that is missing or not an integer reads as the default.
    int integer(StateKey key, int defaultValue) const;
    bool flag(StateKey key, bool defaultValue) const;

    void setText(StateKey key, const QString& value) { m_values.insert(key, value); }
    void setInteger(StateKey key, int value) { setText(key, QString::number(value)); }
    void setFlag(StateKey key, bool value) { setInteger(key, value ? 1 : 0); }

    bool operator==(const SavedState& other) const { return m_values == other.m_values; }

private:
    QMap<StateKey, QString> m_values;
};

// Reads every key of the state's table; writes them all in one replacement of the file (throws Error when
// the file cannot be written).
SavedState readSavedState(const SettingsFile& settings);
void writeSavedState(SettingsFile& settings, const SavedState& state);
