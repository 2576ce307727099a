#pragma once

#include <QString>
#include <QStringList>

// The server's short update description, e.g. "1.06|http://host/p.zip|新增城市|@@@@trailer".
struct UpdateDescription {
    QString version;              // field 1, trimmed
    QString packageAddress;       // field 2, trimmed
    QStringList whatsNewLines;    // fields 3 and on, as they are
    QString whatsNewText() const; // each line followed by CR LF
};

// Everything from the first "@@@@" on is ignored; a body without it counts as empty.
// CR LF and "|" both separate fields; a field starting with '"' is quoted ("" stands for one quote).
QStringList splitDescriptionFields(const QString& body);

// Throws Error when the body holds fewer than two fields.
UpdateDescription parseUpdateDescription(const QString& body);

// The line a vendor publishes for `description`, read back the same by parseUpdateDescription:
// fields joined by "|", a field holding "|", CR, LF, a leading quote or a final "@" written quoted, "@@@@" at
// the end. Throws Error for what no description can carry: "@@@@" or CR LF in a field, blanks around the
// version or the address.
QString formatUpdateDescription(const UpdateDescription& description);
