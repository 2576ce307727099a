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
// The same for a catalogue formula, which is hidden rather than deleted; `modified`: the user's changes to it
// go too.
QString confirmCatalogueFormulaDeletion(const QString& province, const QString& city, const QString& entry,
                                        const QString& displayText, bool modified);
// "恢复隐藏的公式..." when no catalogue formula is hidden.
QString noHiddenFormulas();
// An entry of the restore list: 北京-北京 北京公式（编号1）.
QString hiddenFormulaEntry(const QString& id, const QString& province, const QString& city,
                           const QString& title);
// Deleting while the formula shown is one worked out from P and t, which has no line to delete.
QString noFormulaToDelete();
} // namespace EditingTexts
