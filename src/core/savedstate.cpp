/*
 * Moves the window's state between a SavedState and the settings file by way of one table that
 * pairs each key with its section and name. Reading and writing walk the same table, so a key
 * without a row there is neither loaded nor saved. Numbers and flags are held as text and parsed
 * when asked for.
 */
#include "core/savedstate.h"

namespace {
struct StateKeyName {
    StateKey key;
    const char* section;
    const char* name;
};

// The one table of options.ini's window keys, in the order they are written.
const StateKeyName StateKeys[] = {
    {StateKey::Province, "LASTDATA", "省"},
    {StateKey::City, "LASTDATA", "市"},
    {StateKey::FormulaNumber, "LASTDATA", "公式编号"},
    {StateKey::RepeatYear, "LASTDATA", "重现期"},
    {StateKey::StormTime, "LASTDATA", "降雨历时"},
    {StateKey::FlowK, "LASTDATA", "流量校正系数"},
    {StateKey::FlowArea, "LASTDATA", "汇水面积"},
    {StateKey::RunoffCoefficient, "LASTDATA", "综合径流系数"},
    {StateKey::ShowAreaDefine, "OPTIONS", "显示适用范围图示"},
    {StateKey::Conversion, "OPTIONS", "i与q的换算"},
};
} // namespace

int SavedState::integer(StateKey key, int defaultValue) const {
    bool ok = false;
    // Blanks around the number are dropped, so " 5 " gives 5, while "1.5" or an empty text leaves
    // ok false.
    const int value = text(key).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool SavedState::flag(StateKey key, bool defaultValue) const {
    // Any integer but 0 counts as set; a word such as "true" gives the default.
    return integer(key, defaultValue ? 1 : 0) != 0;
}

SavedState readSavedState(const SettingsFile& settings) {
    SavedState state;
    // A null default tells a missing key from an empty value.
    for (const StateKeyName& entry : StateKeys) {
        const QString value =
            settings.readString(QString::fromUtf8(entry.section), QString::fromUtf8(entry.name), QString());
        if (!value.isNull())
            state.setText(entry.key, value);
    }
    return state;
}

void writeSavedState(SettingsFile& settings, const SavedState& state) {
    QList<SettingsValue> values;
    for (const StateKeyName& entry : StateKeys)
        values.append(
            {QString::fromUtf8(entry.section), QString::fromUtf8(entry.name), state.text(entry.key)});
    settings.write(values);
}
