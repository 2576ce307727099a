#include "ui/edit/editingtexts.h"

namespace EditingTexts {
QString checkFailed(const QString& fieldName) {
    return QStringLiteral("出错：") + fieldName + QStringLiteral("数值有误，请检查！");
}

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

QString noFormulaToDelete() {
    return QStringLiteral("当前公式是按P-t自动计算得到的临时公式，不是目录或自定义文件中的公式，无法删除。");
}
} // namespace EditingTexts
