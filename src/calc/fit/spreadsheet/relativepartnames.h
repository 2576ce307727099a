#pragma once

#include <optional>
#include <string>
#include <string_view>

// Some writers (openpyxl, and pandas through it) name a part of the package by its absolute name in a
// relationship (Target="/xl/worksheets/sheet1.xml"). liborcus takes every target as relative to the part that
// names it, finds no such part, and reads an empty sheet. These turn such names into the relative ones the
// format also allows, so the package reads as its writer meant.

// The target relative to the folder of the part whose relationships file is `relationshipsName`
// ("xl/_rels/workbook.xml.rels" is the workbook's, in "xl/"): "/xl/worksheets/sheet1.xml" becomes
// "worksheets/sheet1.xml", "/docProps/app.xml" becomes "../docProps/app.xml".
std::string relativePartName(std::string_view relationshipsName, std::string_view absoluteTarget);

// The relationships file's text with every absolute Target made relative; nullopt when it has none.
std::optional<std::string> withRelativeTargets(std::string_view relationshipsName, std::string_view xml);
