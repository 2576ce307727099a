#include "calc/fit/spreadsheet/readablepackage.h"
#include "calc/fit/spreadsheet/inlinestrings.h"
#include "calc/fit/spreadsheet/relativepartnames.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

namespace {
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

// The XML parts of the package; nullopt when one cannot be read.
std::optional<PackageParts> xmlParts(zip_t* archive) {
    PackageParts parts;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!name || !(endsWith(name, ".rels") || endsWith(name, ".xml")))
            continue;
        std::optional<std::string> text = entryText(archive, zip_uint64_t(i));
        if (!text)
            return std::nullopt;
        parts.emplace(name, std::move(*text));
    }
    return parts;
}

// The names of the parts rewritten.
std::set<std::string> rewrite(PackageParts& parts) {
    std::set<std::string> changed;
    for (auto& [name, xml] : parts) {
        if (!endsWith(name, ".rels"))
            continue;
        if (std::optional<std::string> rewritten = withRelativeTargets(name, xml)) {
            xml = std::move(*rewritten);
            changed.insert(name);
        }
    }
    for (std::string& name : shareInlineStrings(parts))
        changed.insert(std::move(name));
    return changed;
}

// Replaces (or adds) the changed parts; their texts stay alive in `parts` until the archive is written.
bool store(zip_t* archive, const PackageParts& parts, const std::set<std::string>& changed) {
    for (const std::string& name : changed) {
        const std::string& text = parts.at(name);
        zip_source_t* part = zip_source_buffer(archive, text.data(), text.size(), 0);
        if (!part || zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(part);
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<std::string> readablePackage(const char* data, std::size_t size) {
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
    std::optional<PackageParts> parts = xmlParts(archive);
    const std::set<std::string> changed = parts ? rewrite(*parts) : std::set<std::string>();
    if (changed.empty() || !store(archive, *parts, changed) || zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(source);
        return std::nullopt;
    }
    std::optional<std::string> bytes = sourceBytes(source);
    zip_source_free(source);
    return bytes;
}
