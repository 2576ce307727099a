#pragma once

#include <QString>

// The texts that formula editing shows.
namespace EditingTexts {
// A box that failed the dialog's check: "出错：[b]数值有误，请检查！".
QString checkFailed(const QString& fieldName);
// A box holding a character GBK has not: 出错：[市/地]中的字符“𠮷”无法按GBK编码保存，请换用其他字符！
QString unsavableCharacter(const QString& fieldName, const QString& character);
// Removing an attachment from the list: 确认删除"图.png"吗？
QString confirmAttachmentRemoval(const QString& fileName);
// Deleting the current formula: the province, city and chooser entry, then the formula's display text.
QString confirmFormulaDeletion(const QString& province, const QString& city, const QString& entry,
                               const QString& displayText);
// Deleting while the formula shown is one worked out from P and t, which has no line to delete.
QString noFormulaToDelete();
} // namespace EditingTexts
