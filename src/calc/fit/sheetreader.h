#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// How reading a sheet ended, and its cells when it was read.
struct SheetReading {
    // A non-empty cell as stored: a number, a text, or an error value such as "#DIV/0!".
    struct Cell {
        enum class Kind { Number, Text, Error };
        int row = 0; // from 0 for A1
        int column = 0;
        Kind kind = Kind::Number;
        double number = 0; // of a number cell
        QString text;      // of a text or error cell
    };
    enum class Outcome {
        Read,
        UnknownFormat, // neither .xlsx nor .ods inside
        NoSheet,
        TooLarge, // far larger than any P × t table
        Failed    // a damaged archive, or a part the reader refused
    };
    Outcome outcome = Outcome::Read;
    std::vector<Cell> cells; // the first sheet's, row by row
    // The reader's reason for any other outcome: for TooLarge the rows and columns of the used range
    // ("1048576 3"), for Failed its own text.
    QString reason;
};

// What reading a table from a spreadsheet needs: the cells of the first sheet of an .xlsx or .ods file. The
// program's reader is liborcus, in a module loaded when first used (modulesheetreader.h).
class SheetReader {
public:
    virtual ~SheetReader() = default;

    // The file's bytes. Throws Error only when the reader cannot be used (its module missing).
    virtual SheetReading read(const QByteArray& bytes) = 0;
};
