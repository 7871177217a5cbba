#pragma once

// Shared by the fuzz targets: findings end the run so that libFuzzer keeps the input, and files
// to read live in one temporary folder per process.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace drehen::fuzz {

[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

inline void require(bool condition, const char* what) {
    if (!condition) {
        finding(what);
    }
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString pathFor(const QString& name) {
    static const QTemporaryDir folder;
    require(folder.isValid(), "no temporary folder");
    return folder.filePath(name);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "cannot read back a file just written");
    return file.readAll();
}

// Replaces the file `name` in the temporary folder by `content`; returns its path.
inline QString writeFile(const QString& name, const QByteArray& content) {
    const QString path = pathFor(name);
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    require(file.write(content) == content.size(), "cannot write the input file");
    return path;
}

} // namespace drehen::fuzz
