#pragma once

#include "catalogue/catalogueformulaplace.h"

#include <QList>
#include <QStringList>

class QWidget;

// "恢复隐藏的公式": lists the hidden catalogue formulas, each with a check box, and returns the ids the user
// ticked and confirmed with "恢复"; none when cancelled.
QStringList chooseFormulasToRestore(QWidget* owner, const QList<CatalogueFormulaPlace>& hidden);
