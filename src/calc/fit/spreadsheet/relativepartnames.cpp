/*
 * Rewrites absolute part names in a relationships file as names relative to the folder of the part
 * that owns the file. withRelativeTargets scans the text once, copying as it goes, and passes each
 * absolute target to relativePartName, which splits both names into segments and drops the folders
 * they share. The XML is not parsed: text outside the changed targets is copied as it stands.
 */
#include "calc/fit/spreadsheet/relativepartnames.h"

#include <vector>

namespace {
// Empty pieces are dropped, so the leading slash of "/xl/styles.xml" yields no blank first
// segment. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> segments(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The folder of the part a relationships file belongs to: "xl/_rels/workbook.xml.rels" -> "xl".
std::string_view sourceFolder(std::string_view relationshipsName) {
    // "_rels/.rels" gives an empty folder, the package root, so its targets need no "../".
    const std::size_t rels = relationshipsName.rfind("_rels/");
    return rels == std::string_view::npos ? std::string_view() : relationshipsName.substr(0, rels);
}

} // namespace

// From "xl/worksheets/_rels/sheet1.xml.rels" to "/xl/drawings/drawing1.xml" only "xl" is shared:
// one "../" leaves "worksheets", giving "../drawings/drawing1.xml".
std::string relativePartName(std::string_view relationshipsName, std::string_view absoluteTarget) {
    const std::vector<std::string_view> from = segments(sourceFolder(relationshipsName));
    const std::vector<std::string_view> to = segments(absoluteTarget);
    std::size_t common = 0;
    // The last segment of the target is the part itself, never a folder to share.
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    std::string relative;
    for (std::size_t i = common; i < from.size(); ++i)
        relative += "../";
    for (std::size_t i = common; i < to.size(); ++i) {
        relative += to[i];
        if (i + 1 < to.size())
            relative += '/';
    }
    return relative;
}

std::optional<std::string> withRelativeTargets(std::string_view relationshipsName, std::string_view xml) {
    std::string rewritten;
    bool changed = false;
    std::size_t at = 0;
    for (;;) {
        const std::size_t found = xml.find("Target=", at);
        if (found == std::string_view::npos || found + 8 >= xml.size())
            break;
        const char quote = xml[found + 7];
        const std::size_t value = found + 8;
        const std::size_t end = xml.find(quote, value);
        if ((quote != '"' && quote != '\'') || end == std::string_view::npos)
            break;
        rewritten.append(xml.substr(at, value - at));
        const std::string_view target = xml.substr(value, end - value);
        // A target starting with "//" names a host in a URI reference, not a part, and stays
        // unchanged.
        if (!target.empty() && target.front() == '/' && target.substr(0, 2) != "//") {
            rewritten += relativePartName(relationshipsName, target);
            changed = true;
        } else {
            rewritten.append(target);
        }
        // Resumes at the closing quote, which the next append copies with the text after it.
        at = end;
    }
    if (!changed)
        return std::nullopt;
    rewritten.append(xml.substr(at));
    return rewritten;
}
