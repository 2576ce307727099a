/*
 * Builds the message texts that the editing commands show, joining fixed wording with names and
 * formula texts from the caller. The functions hold no state and call nothing of one another.
 */
#include "ui/edit/editingtexts.h"

namespace EditingTexts {
QString checkFailed(const QString& fieldName) {
    return QStringLiteral("出错：") + fieldName + QStringLiteral("数值有误，请检查！");
}

// Both values go into one arg call, which fills the places in a single pass, so a field or
// character holding "%1" is shown as it is and not filled in again.
QString unsavableCharacter(const QString& fieldName, const QString& character) {
    return QStringLiteral("出错：%1中的字符“%2”无法按GBK编码保存，请换用其他字符！")
        .arg(fieldName, character);
}

QString confirmAttachmentRemoval(const QString& fileName) {
    return QStringLiteral("确认删除\"%1\"吗？").arg(fileName);
}

// The line breaks are the platform's ("\n"); a message box shows them as new lines.
QString confirmFormulaDeletion(const QString& province, const QString& city, const QString& entry,
                               const QString& displayText) {
    return QStringLiteral("即将删除\"%1-%2 %3\"\n%4\n是否确定？").arg(province, city, entry, displayText);
}

QString confirmCatalogueFormulaDeletion(const QString& province, const QString& city, const QString& entry,
                                        const QString& displayText, bool modified) {
    // A modified catalogue formula loses two things at once, the user's changes and its place in
    // the lists, so it gets a longer warning than an untouched one.
    const QString hidden =
        modified ? QStringLiteral(
                       "这是经用户修改的目录公式：删除将去掉修改，并隐藏目录中的原公式（目录本身不变）。")
                 : QStringLiteral("这是目录中的公式：删除后它将被隐藏（目录本身不变）。");
    return QStringLiteral("即将删除\"%1-%2 %3\"\n%4\n%5\n可用“编辑 → 恢复隐藏的公式...”恢复。\n是否确定？")
        .arg(province, city, entry, displayText, hidden);
}

QString noHiddenFormulas() {
    return QStringLiteral("没有被删除（隐藏）的目录公式。");
}

QString hiddenFormulaEntry(const QString& id, const QString& province, const QString& city,
                           const QString& title) {
    // Both names are empty for an id the catalogue no longer has. FormulaEditing passes such an
    // entry with only its id, so "-" and empty brackets are avoided and the id alone identifies
    // it.
    if (province.isEmpty() && city.isEmpty())
        return QStringLiteral("编号%1（目录中已没有此公式）").arg(id);
    return QStringLiteral("%1-%2 %3（编号%4）").arg(province, city, title, id);
}

QString noFormulaToDelete() {
    return QStringLiteral("当前公式是按P-t自动计算得到的临时公式，不是目录或自定义文件中的公式，无法删除。");
}
} // namespace EditingTexts
