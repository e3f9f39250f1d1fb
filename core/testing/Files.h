#pragma once
// Reading and writing whole files in tests, and the fixture files of tests/data.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace polka::testing {

// The file's bytes, or "<missing>" so that a comparison names the fault.
inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

#ifdef POLKA_TEST_DATA
// A fixture file of tests/data/<area>/.
inline QByteArray TestData(const char* area, const char* name) {
    return ReadBytes(QStringLiteral(POLKA_TEST_DATA "/") + QLatin1String(area) + '/' + QLatin1String(name));
}
#endif

}  // namespace polka::testing
