#pragma once

#include "ui/side/desktopopener.h"

#include <QDialog>

class QLabel;

// The About box: title, version, the catalogue's formula count and update date, the vendor's web address.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    TFormAbout(const QString& vendorWebAddress, DesktopOpener opener, QWidget* parent = nullptr);

    void setValues(const QString& version, const QString& formulaCount, const QString& updateDate);
    // The provinces and cities the catalogue holds, under the values; empty hides the list and keeps the box
    // at its own size.
    void setCoverage(const QString& coverage);

public slots:
    void LinkLabel1LinkClick(const QString& link);

private:
    QLabel* addLine(const QString& objectName, const QString& text);

    DesktopOpener m_open;
    QWidget* m_group;
    QLabel* m_version;
    QLabel* m_formulaCount;
    QLabel* m_updateDate;
    QLabel* m_coverage;
};
