#include "relativepartnames.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <list>
#include <vector>

namespace {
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
    const std::size_t rels = relationshipsName.rfind("_rels/");
    return rels == std::string_view::npos ? std::string_view() : relationshipsName.substr(0, rels);
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Appends what `read(buffer, size)` gives until it gives nothing; false when it reports a failure.
template <typename Read> bool readAllInto(std::string& bytes, Read read) {
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, std::size_t(got));
    return got == 0;
}

std::optional<std::string> entryText(zip_t* archive, zip_uint64_t index) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        return std::nullopt;
    std::string text;
    const bool whole =
        readAllInto(text, [file](char* buffer, zip_uint64_t size) { return zip_fread(file, buffer, size); });
    zip_fclose(file);
    return whole ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

// The committed archive, read back from its source.
std::optional<std::string> sourceBytes(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(source) < 0)
        return std::nullopt;
    std::string bytes;
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        bytes.reserve(std::size_t(stat.size));
    const bool whole = readAllInto(
        bytes, [source](char* buffer, zip_uint64_t size) { return zip_source_read(source, buffer, size); });
    zip_source_close(source);
    return whole ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}
} // namespace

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
        if (!target.empty() && target.front() == '/' && target.substr(0, 2) != "//") {
            rewritten += relativePartName(relationshipsName, target);
            changed = true;
        } else {
            rewritten.append(target);
        }
        at = end;
    }
    if (!changed)
        return std::nullopt;
    rewritten.append(xml.substr(at));
    return rewritten;
}

std::optional<std::string> packageWithRelativeTargets(const char* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    // The source gets a copy it owns: committing the rewritten archive frees the buffer the source was made
    // from, even one it was told it does not own (libzip 1.7).
    void* copy = std::malloc(size);
    if (!copy)
        return std::nullopt;
    std::memcpy(copy, data, size);
    zip_source_t* source = zip_source_buffer_create(copy, size, 1, &error);
    zip_error_fini(&error);
    if (!source) {
        std::free(copy);
        return std::nullopt;
    }
    zip_source_keep(source); // read back after the archive is closed
    zip_t* archive = zip_open_from_source(source, 0, nullptr);
    if (!archive) {
        zip_source_free(source);
        zip_source_free(source);
        return std::nullopt;
    }
    std::list<std::string> replacements; // alive until the archive is written
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!name || !endsWith(name, ".rels"))
            continue;
        const std::optional<std::string> text = entryText(archive, zip_uint64_t(i));
        std::optional<std::string> rewritten = text ? withRelativeTargets(name, *text) : std::nullopt;
        if (!rewritten)
            continue;
        const std::string& kept = replacements.emplace_back(std::move(*rewritten));
        zip_source_t* part = zip_source_buffer(archive, kept.data(), kept.size(), 0);
        if (!part || zip_file_replace(archive, zip_uint64_t(i), part, 0) < 0) {
            zip_source_free(part);
            zip_discard(archive);
            zip_source_free(source);
            return std::nullopt;
        }
    }
    if (replacements.empty() || zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(source);
        return std::nullopt;
    }
    std::optional<std::string> bytes = sourceBytes(source);
    zip_source_free(source);
    return bytes;
}
