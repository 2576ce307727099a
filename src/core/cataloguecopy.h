#pragma once

#include <QString>

// The temporary copy of the built-in catalogue: "tmpXXXXXX.tmp" in the temporary folder, unique per instance.
class CatalogueCopy {
public:
    // Writes the resource (e.g. ":/STORM") into a new temporary file; throws Error when it cannot.
    explicit CatalogueCopy(const QString& resourcePath);
    ~CatalogueCopy();
    CatalogueCopy(const CatalogueCopy&) = delete;
    CatalogueCopy& operator=(const CatalogueCopy&) = delete;

    const QString& path() const { return m_path; }
    void remove();

private:
    QString m_path;
};
