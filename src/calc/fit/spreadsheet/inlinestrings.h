#pragma once

#include <map>
#include <string>
#include <vector>

// The XML parts of an .xlsx package, by part name ("xl/worksheets/sheet1.xml").
using PackageParts = std::map<std::string, std::string>;

// liborcus 0.17 skips a cell written as an inline string (<c t="inlineStr"><is><t>abc</t></is></c>, as
// openpyxl writes every text), so "abc" or a number stored as text would vanish from the table. These cells
// become shared-string cells, their texts appended to the workbook's shared strings (a part made for them
// when the workbook has none), so that they read exactly as a shared-string cell does. Relationship targets
// must be relative (relativepartnames.h). Returns the names of the parts changed or added; none when no cell
// is an inline string or the workbook's relationships are not found.
std::vector<std::string> shareInlineStrings(PackageParts& parts);
