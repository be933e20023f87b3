// File names as bytes: every name read from the system comes back as the same bytes, and a
// QString that no bytes stand for is known as such.
#include "FilePath.h"

#include <QtTest>

#include <initializer_list>

using namespace nuvask;

namespace {

// The stand-ins of these bytes, one lone surrogate each.
QString StandIns(std::initializer_list<unsigned char> bytes)
{
    QString out;
    for (const unsigned char b : bytes)
        out += QChar(static_cast<char16_t>(0xDC00 + b));
    return out;
}

} // namespace

class FilePathTest : public QObject
{
    Q_OBJECT

private slots:
    void namesRoundTripByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("decoded");
        const QChar e9(0xDCE9);
        QTest::newRow("ASCII") << QByteArray("SAVE1.GAM") << QStringLiteral("SAVE1.GAM");
        QTest::newRow("UTF-8") << QByteArray("\xce\xa3 \xe6\x98\x9f \xf0\x9f\x9a\x80.GAM")
                               << QString::fromUtf8("\xce\xa3 \xe6\x98\x9f \xf0\x9f\x9a\x80.GAM");
        QTest::newRow("Latin-1") << QByteArray("latin\xe9.GAM") << QStringLiteral("latin") + e9 + QStringLiteral(".GAM");
        QTest::newRow("a lead byte at the end") << QByteArray("a\xc3") << QStringLiteral("a") + QChar(0xDCC3);
        QTest::newRow("a stray continuation") << QByteArray("\x80z") << QString(QChar(0xDC80)) + QStringLiteral("z");
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << StandIns({0xC0, 0xAF});
        QTest::newRow("a surrogate's bytes") << QByteArray("\xed\xa0\x80") << StandIns({0xED, 0xA0, 0x80});
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << StandIns({0xF4, 0x90, 0x80, 0x80});
        QTest::newRow("the highest code point") << QByteArray("\xf4\x8f\xbf\xbf") << QString::fromUcs4(U"\U0010FFFF", 1);
        QTest::newRow("0xFF") << QByteArray("\xff") << QString(QChar(0xDCFF));
    }

    void namesRoundTripByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, decoded);
        QCOMPARE(DecodedFileName(bytes), decoded);
        QCOMPARE(EncodedFileName(decoded), bytes);
        QCOMPARE(QByteArray::fromStdString(NativePath(decoded).native()), bytes);
        QCOMPARE(PathFromNative(NativePath(decoded)), decoded);
        QVERIFY(IsRepresentableFileName(decoded));
    }

    void namesNoBytesStandFor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a lone high surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
        QTest::newRow("a lone low surrogate below the bytes") << QString(QChar(0xDC7F));
        // These stand for the bytes of "é", which are read back as "é" itself.
        QTest::newRow("stand-ins that make UTF-8") << StandIns({0xC3, 0xA9});
    }

    void namesNoBytesStandFor()
    {
        QFETCH(QString, name);
        QVERIFY(!IsRepresentableFileName(name));
    }

    // The command line is read the same way: argv's bytes as they are.
    void argumentsAreDecodedByteForByte()
    {
        char program[] = "nuvask";
        char game[] = "latin\xe9.GAM";
        char *argv[] = {program, game};
        QCOMPARE(CommandLineArguments(2, argv),
                 QStringList({QStringLiteral("nuvask"), QStringLiteral("latin") + QChar(0xDCE9) + QStringLiteral(".GAM")}));
    }
};

QTEST_MAIN(FilePathTest)
#include "FilePathTest_posix.moc"
