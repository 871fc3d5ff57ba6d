#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// With MORLAKEN_SEED_CORPUS_DIR set, a test writes its fixtures there, named
// after the row, to seed the fuzzers (tests/fuzz/corpus/).
inline void saveAsFuzzSeed(const QByteArray &data, QString name)
{
    const QString folder = qEnvironmentVariable("MORLAKEN_SEED_CORPUS_DIR");
    if (folder.isEmpty())
        return;
    QFile file(folder + u'/' + name.replace(u' ', u'-'));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
}
