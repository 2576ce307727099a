#include "calc/fit/spreadsheet/inlinestrings.h"

#include <optional>
#include <string_view>

namespace {
constexpr std::string_view mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view stringsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
constexpr std::string_view stringsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
constexpr std::size_t npos = std::string_view::npos;

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of `name="…"` (or '…') in a start tag's text; nullopt when the tag has no such attribute.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != npos; at = tag.find(name, at + 1)) {
        const std::size_t quote = at + name.size() + 1;
        if (at == 0 || !isSpace(tag[at - 1]) || quote >= tag.size() || tag[quote - 1] != '=' ||
            (tag[quote] != '"' && tag[quote] != '\''))
            continue;
        const std::size_t end = tag.find(tag[quote], quote + 1);
        if (end != npos)
            return tag.substr(quote + 1, end - quote - 1);
    }
    return std::nullopt;
}

// The start tags of the elements with this local name ("Relationship", not "Relationships"), any prefix.
std::vector<std::string_view> startTags(std::string_view xml, std::string_view localName) {
    std::vector<std::string_view> tags;
    for (std::size_t at = xml.find(localName); at != npos; at = xml.find(localName, at + 1)) {
        std::size_t open = at;
        while (open > 0 && xml[open - 1] != '<' && xml[open - 1] != '>' && !isSpace(xml[open - 1]))
            --open;
        const std::size_t after = at + localName.size();
        const bool prefixOk = open == at || xml[at - 1] == ':';
        if (open == 0 || xml[open - 1] != '<' || !prefixOk || after >= xml.size() ||
            !(isSpace(xml[after]) || xml[after] == '>' || xml[after] == '/'))
            continue;
        const std::size_t close = xml.find('>', after);
        if (close != npos)
            tags.push_back(xml.substr(open - 1, close - open + 2));
    }
    return tags;
}

// "xl/" of "xl/_rels/workbook.xml.rels": the folder its targets are relative to.
std::string relationshipsFolder(std::string_view relationshipsName) {
    const std::size_t rels = relationshipsName.rfind("_rels/");
    return std::string(rels == npos ? std::string_view() : relationshipsName.substr(0, rels));
}

// A relative target resolved against its folder, "../" included.
std::string partName(std::string folder, std::string_view target) {
    while (target.substr(0, 3) == "../") {
        target.remove_prefix(3);
        const std::size_t slash =
            folder.size() < 2 ? std::string::npos : folder.rfind('/', folder.size() - 2);
        folder.erase(slash == std::string::npos ? 0 : slash + 1);
    }
    return folder + std::string(target);
}

// The relationships of the workbook: the one file that relates worksheets.
const PackageParts::value_type* workbookRelationships(const PackageParts& parts) {
    for (const auto& part : parts) {
        if (endsWith(part.first, ".rels") && part.second.find("relationships/worksheet") != npos)
            return &part;
    }
    return nullptr;
}

// The namespace a prefix ("" for the default) is bound to in a part, by its first declaration.
std::string_view namespaceOf(std::string_view xml, std::string_view prefix) {
    const std::string name = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (std::size_t at = xml.find(name + '='); at != npos; at = xml.find(name + '=', at + 1)) {
        if (at == 0 || !isSpace(xml[at - 1]))
            continue;
        if (const std::optional<std::string_view> value = attribute(xml.substr(at - 1), name))
            return *value;
    }
    return mainNamespace;
}

// Where the next element of this qualified name starts ("<is>" or "<is …", not "<isX").
std::size_t startOf(std::string_view xml, const std::string& name, std::size_t from) {
    for (std::size_t at = xml.find('<' + name, from); at != npos; at = xml.find('<' + name, at + 1)) {
        const std::size_t after = at + 1 + name.size();
        if (after < xml.size() && (isSpace(xml[after]) || xml[after] == '>' || xml[after] == '/'))
            return at;
    }
    return npos;
}

// The texts taken out of a sheet: each inline string's content, with the prefix its elements carry.
struct SharedTexts {
    std::size_t first = 0; // the shared-string index of the first text
    std::string elements;  // <si> elements, one per text, in order
    std::size_t count = 0;

    // The text as one plain <t>: rich-text runs are not carried over, since liborcus aborts the program
    // (an assertion) when a shared string with runs is left unfinished by a malformed part.
    std::size_t add(std::string_view prefix, std::string_view ns, std::string_view text) {
        const std::string qualified = prefix.empty() ? std::string() : std::string(prefix) + ':';
        const std::string declaration =
            prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
        elements += '<' + qualified + "si " + declaration + "=\"" + std::string(ns) + "\"><" + qualified +
                    "t xml:space=\"preserve\">" + std::string(text) + "</" + qualified + "t></" + qualified +
                    "si>";
        return first + count++;
    }
};

// The text of an inline string's content, its <t> elements (in runs or not) joined, still escaped as in the
// part; nullopt when the content is not plain texts in <t> elements (a phonetic run, a "<" inside a text, a
// <t> left open): such a cell is left as it was.
std::optional<std::string> plainText(std::string_view content, const std::string& qualified) {
    if (content.find("rPh") != npos)
        return std::nullopt;
    std::string text;
    const std::string tag = qualified + 't';
    const std::string end = "</" + tag + '>';
    for (std::size_t at = startOf(content, tag, 0); at != npos; at = startOf(content, tag, at)) {
        const std::size_t tagEnd = content.find('>', at);
        if (tagEnd == npos)
            return std::nullopt;
        if (content[tagEnd - 1] == '/') {
            at = tagEnd;
            continue;
        }
        const std::size_t close = content.find(end, tagEnd);
        if (close == npos)
            return std::nullopt;
        const std::string_view piece = content.substr(tagEnd + 1, close - tagEnd - 1);
        if (piece.find('<') != npos)
            return std::nullopt;
        text.append(piece);
        at = close + end.size();
    }
    return text;
}

// One sheet with its inline-string cells turned into shared-string cells; nullopt when it has none.
std::optional<std::string> withSharedCells(std::string_view xml, SharedTexts& texts) {
    std::string out;
    std::size_t at = 0;
    bool changed = false;
    for (std::size_t found = xml.find("inlineStr", at); found != npos; found = xml.find("inlineStr", at)) {
        const std::size_t open = xml.rfind('<', found);
        const std::size_t tagEnd = xml.find('>', found);
        const char quote = found >= 4 ? xml[found - 1] : '\0';
        const bool isTypeValue = (quote == '"' || quote == '\'') && xml.substr(found - 3, 2) == "t=" &&
                                 isSpace(xml[found - 4]) && found + 9 < xml.size() && xml[found + 9] == quote;
        const std::string_view name =
            open == npos ? std::string_view()
                         : xml.substr(open + 1, xml.find_first_of(" \t\r\n/>", open) - open - 1);
        const std::size_t colon = name.find(':');
        const std::string_view prefix = colon == npos ? std::string_view() : name.substr(0, colon);
        if (!isTypeValue || tagEnd == npos || name.substr(colon == npos ? 0 : colon + 1) != "c") {
            out.append(xml.substr(at, found + 9 - at));
            at = found + 9;
            continue;
        }
        const std::string qualified = prefix.empty() ? std::string() : std::string(prefix) + ':';
        out.append(xml.substr(at, found - 4 - at));
        at = found + 10;
        if (xml[tagEnd - 1] == '/')
            continue; // an empty cell: without its type it is read as empty
        const std::size_t close = xml.find("</" + std::string(name) + '>', tagEnd);
        const std::size_t is = startOf(xml, qualified + "is", tagEnd);
        const std::size_t isEnd = is == npos ? npos : xml.find('>', is);
        if (close == npos || is == npos || is > close || isEnd == npos) {
            out.append(xml.substr(found - 4, 14)); // no <is>: left as it was
            continue;
        }
        std::optional<std::string> text = std::string();
        std::size_t after = isEnd + 1;
        if (xml[isEnd - 1] != '/') {
            const std::size_t contentEnd = xml.find("</" + qualified + "is>", isEnd);
            text = contentEnd == npos || contentEnd > close
                       ? std::nullopt
                       : plainText(xml.substr(isEnd + 1, contentEnd - isEnd - 1), qualified);
            if (!text) {
                out.append(xml.substr(found - 4, 14));
                continue;
            }
            after = contentEnd + qualified.size() + 5;
        }
        const std::size_t index = texts.add(prefix, namespaceOf(xml, prefix), *text);
        out += xml.substr(found - 4, 3); // the space and "t="
        out += quote;
        out += 's';
        out += quote;
        out.append(xml.substr(at, is - at));
        out += '<' + qualified + "v>" + std::to_string(index) + "</" + qualified + "v>";
        at = after;
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    out.append(xml.substr(at));
    return out;
}

// How many <si> the shared strings hold: the index the first added text gets.
std::size_t stringCount(std::string_view sst) {
    return startTags(sst, "si").size();
}

std::string insertedBeforeLastTag(const std::string& xml, std::string_view inserted) {
    const std::size_t last = xml.rfind("</");
    std::string out = xml;
    out.insert(last == std::string::npos ? out.size() : last, inserted);
    return out;
}

std::string freePartName(const PackageParts& parts, const std::string& folder) {
    std::string name = folder + "sharedStrings.xml";
    for (int n = 2; parts.count(name); ++n)
        name = folder + "sharedStrings" + std::to_string(n) + ".xml";
    return name;
}
} // namespace

std::vector<std::string> shareInlineStrings(PackageParts& parts) {
    const PackageParts::value_type* relationships = workbookRelationships(parts);
    if (!relationships)
        return {};
    const std::string relationshipsName = relationships->first;
    const std::string folder = relationshipsFolder(relationshipsName);
    std::optional<std::string> stringsPart;
    for (std::string_view tag : startTags(relationships->second, "Relationship")) {
        const std::optional<std::string_view> target = attribute(tag, "Target");
        if (attribute(tag, "Type") == stringsType && target)
            stringsPart = partName(folder, *target);
    }
    const bool hasStrings = stringsPart && parts.count(*stringsPart);
    SharedTexts texts;
    texts.first = hasStrings ? stringCount(parts[*stringsPart]) : 0;
    std::vector<std::string> changed;
    for (auto& [name, xml] : parts) {
        if (!endsWith(name, ".xml") || xml.find("inlineStr") == npos)
            continue;
        if (std::optional<std::string> rewritten = withSharedCells(xml, texts)) {
            xml = std::move(*rewritten);
            changed.push_back(name);
        }
    }
    if (changed.empty())
        return {};
    if (hasStrings) {
        parts[*stringsPart] = insertedBeforeLastTag(parts[*stringsPart], texts.elements);
    } else {
        stringsPart = freePartName(parts, folder);
        parts[*stringsPart] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"" +
                              std::string(mainNamespace) + "\">" + texts.elements + "</sst>";
        parts[relationshipsName] = insertedBeforeLastTag(
            parts[relationshipsName], "<Relationship Id=\"rIdPluvaneInlineStrings\" Type=\"" +
                                          std::string(stringsType) + "\" Target=\"" +
                                          stringsPart->substr(folder.size()) + "\"/>");
        changed.push_back(relationshipsName);
        const auto types = parts.find("[Content_Types].xml");
        if (types != parts.end()) {
            types->second = insertedBeforeLastTag(
                types->second, "<Override PartName=\"/" + *stringsPart + "\" ContentType=\"" +
                                   std::string(stringsContentType) + "\"/>");
            changed.push_back(types->first);
        }
    }
    changed.push_back(*stringsPart);
    return changed;
}
