#include "platform/versionsinfo.h"

#include "support/test_files.h"
#include "support/test_paths.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace drehen {
namespace {

const QString bibliothek = QString::fromUtf8(test::binDir) + QStringLiteral("/libtrelvanix.so");

QByteArray bibliotheksinhalt() {
    QFile f(bibliothek);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// 64-bit little-endian ELF: the section header table's offset sits at byte 0x28.
QByteArray mitAbschnittstabelleBei(QByteArray elf, quint64 ort) {
    for (int i = 0; i < 8; ++i) {
        elf[0x28 + i] = static_cast<char>((ort >> (8 * i)) & 0xff);
    }
    return elf;
}

TEST(Versionsinfo, TheBuiltSensorLibraryCarriesItsVersion) {
    EXPECT_EQ(VersionsinfoLesen(bibliothek, QStringLiteral("ProductVersion")), "2.1.0.3");
    EXPECT_EQ(VersionsinfoLesen(bibliothek, QStringLiteral("productversion")), "2.1.0.3");
    EXPECT_EQ(VersionsinfoLesen(bibliothek, QStringLiteral("FileVersion")), "2.1.0.3");
    EXPECT_EQ(VersionsinfoLesen(bibliothek, QStringLiteral("Comments")), "");
}

TEST(Versionsinfo, FilesWithoutARecordGiveAnEmptyText) {
    test::ProgramFolder ordner;
    const QByteArray elf = bibliotheksinhalt();
    struct Fall {
        const char* name;
        std::function<QString()> datei;
    };
    const std::vector<Fall> faelle{
        {"missing file", [&] { return ordner.file("fehlt.so"); }},
        {"empty name", [] { return QString(); }},
        {"a folder", [&] { return ordner.path(); }},
        {"ELF without the note", [] { return QStringLiteral("/proc/self/exe"); }},
        {"empty file",
         [&] {
             ordner.write("leer.so", "");
             return ordner.file("leer.so");
         }},
        {"text file",
         [&] {
             ordner.write("text.so", QByteArrayLiteral("VERSIONINFO\0ProductVersion\0"
                                                       "9.9\0"));
             return ordner.file("text.so");
         }},
        {"truncated library",
         [&] {
             ordner.write("kurz.so", elf.left(elf.size() / 2));
             return ordner.file("kurz.so");
         }},
        {"section table beyond the end",
         [&] {
             ordner.write("kaputt.so", mitAbschnittstabelleBei(elf, ~quint64{0} - 8));
             return ordner.file("kaputt.so");
         }},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(VersionsinfoLesen(f.datei(), QStringLiteral("ProductVersion")), "") << f.name;
    }
}

TEST(Versionsinfo, TheProgramsOwnRecordIsCompiledIn) {
    EXPECT_EQ(eigeneVersionsinfo(QStringLiteral("FileVersion")), "1.0.92.0");
    EXPECT_EQ(eigeneVersionsinfo(QStringLiteral("ProductVersion")), "1.0.92.0");
    EXPECT_EQ(eigeneVersionsinfo(QStringLiteral("Comments")),
              "Drehen Merrin/Tessar/Ubrik/Wendal/Selvane");
    // The Windows version asks for "LegalCopyRight"; entry names ignore case.
    EXPECT_EQ(eigeneVersionsinfo(QStringLiteral("LegalCopyRight")),
              eigeneVersionsinfo(QStringLiteral("LegalCopyright")));
    EXPECT_FALSE(eigeneVersionsinfo(QStringLiteral("LegalCopyright")).isEmpty());
    EXPECT_EQ(eigeneVersionsinfo(QStringLiteral("PrivateBuild")), "");
}

} // namespace
} // namespace drehen
