#include "support/test_files.h"

#include "support/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace drehen::test {

ProgramFolder::ProgramFolder() {
    EXPECT_TRUE(dir_.isValid());
}

void ProgramFolder::write(const QString& name, const QByteArray& content) const {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(content);
}

QByteArray ProgramFolder::read(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll();
}

void ProgramFolder::installSensorLibrary(const QString& source) const {
    const QString from =
        source.isEmpty() ? QString::fromUtf8(binDir) + QStringLiteral("/libtrelvanix.so") : source;
    QFile::remove(file(QStringLiteral("libtrelvanix.so")));
    ASSERT_TRUE(QFile::copy(from, file(QStringLiteral("libtrelvanix.so")))) << from.toStdString();
}

void ProgramFolder::writeScenario(const QByteArray& content) const {
    write(QStringLiteral("trelvanix_szenario.txt"), content);
}

} // namespace drehen::test
