#pragma once

#include "calc/pipes/pipechecks.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

// The checks after sizing: the city class and area type for the P guidance, the 内涝 P and ψ raise, one ψ
// before redevelopment; below them the check columns per segment and the report lines with their clauses.
class PipeChecksPanel : public QWidget {
    Q_OBJECT

public:
    explicit PipeChecksPanel(QWidget* parent = nullptr);

    // The user's choices; throws Error naming a field that is not a number.
    PipeCheckDesign design() const;
    // A project's choices, shown without signalling a change.
    void showDesign(const PipeCheckDesign& design);
    void showChecks(const PipeChecks& checks, const QList<PipeSegmentInput>& inputs,
                    const PipeWorksheet& sheet);
    // No checks asked for, or why they could not run.
    void showNothing(const QString& message);

signals:
    void changed();

private:
    void showCityHelp();

    QComboBox* m_city = nullptr;
    QComboBox* m_area = nullptr;
    QLineEdit* m_floodP = nullptr;
    QLineEdit* m_raise = nullptr;
    QLineEdit* m_psiBefore = nullptr;
    QLabel* m_help = nullptr;
    QTableWidget* m_table = nullptr;
    QPlainTextEdit* m_notes = nullptr;
};
