#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The .xlsx package as liborcus reads it as its writer meant: relationship targets made relative
// (relativepartnames.h), then inline strings made shared (inlinestrings.h). nullopt when nothing needs
// rewriting, or the package cannot be rewritten (it is then read as it is).
std::optional<std::string> readablePackage(const char* data, std::size_t size);
