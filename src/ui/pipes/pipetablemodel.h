#pragma once

#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/pipeworksheet.h"

#include <QAbstractTableModel>

// The worksheet as one table: the input columns the designer edits, then the result columns of the last
// computation beside them. Warned cells are filled and carry the warning with its clause as tooltip.
class PipeTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit PipeTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    const QList<PipeRowTexts>& rows() const { return m_rows; }
    void setRows(const QList<PipeRowTexts>& rows);
    // Moves a row one place up (-1) or down (+1); false at the edge.
    bool moveRowBy(int row, int step);
    // Cells copied from a spreadsheet. With a header row they become rows by column name (appended);
    // without one they fill the table from the cell, adding rows as needed. Throws Error for a bad header.
    void paste(const QString& text, const QModelIndex& at);

    // Results beside the rows they were computed from; cleared when any input changes.
    void setResults(const PipeWorksheet& sheet);
    void clearResults();
    bool hasResults() const { return !m_results.isEmpty(); }
    // The result of a row, or null.
    const PipeSegmentResult* resultOfRow(int row) const;

    static bool isInputColumn(int column) { return column < PipeInputColumnCount; }

signals:
    void inputsChanged();

private:
    QVariant resultData(int row, int column, int role) const;
    QVariant inputData(int row, int column, int role) const;
    // Rows moved, added or removed: the results belong to rows that no longer are where they were.
    void dropResults();

    QList<PipeRowTexts> m_rows;
    QList<PipeSegmentResult> m_results; // by row
    QList<bool> m_hasResult;
};
