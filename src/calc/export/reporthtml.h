#pragma once

#include "calc/export/reportdocument.h"

#include <QString>

// The 计算书 as the HTML subset Qt's QTextDocument typesets for the PDF: the title block, numbered table
// captions, header rows repeated on each page (<thead>), cells aligned as their columns say. Figures are
// <img src="figureN.png">, for the typesetter to be given as resources.
QString reportHtml(const ReportDocument& document);
