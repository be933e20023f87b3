// The data exchange layer on a small dialog of its own.
#include "DataExchange.h"
#include "Dialog.h"
#include "DialogTestSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Runs CDialogBase's data exchange on a dialog with two integer boxes, a text box and a check box.
// UpdateData(false) shows the members in the boxes; UpdateData(true) takes the boxes into the
// members in the order they were bound and returns false at the first box that fails. Most tests
// fill the boxes with UpdateData(false), change some texts and exchange again. A
// MessageBoxRecorder created before the dialog collects the messages, so a test can check both
// their wording and their number.
class SmallDialog : public CDialogBase
{
public:
    SmallDialog()
    {
        auto *grid = new QGridLayout(this);
        AddLabeled(grid, 0, 0, QStringLiteral("Count"), count);
        AddLabeled(grid, 1, 0, QStringLiteral("Color"), color);
        AddLabeled(grid, 2, 0, QStringLiteral("Name"), name);
        grid->addWidget(flag, 3, 0);
        grid->addWidget(ok, 4, 0);
        makeOkButton(ok);
        // The order of these four calls is the order of the exchange: count, color, name, flag.
        // The tests below depend on it when they tell which members a failure leaves untouched.
        m_dx.integer(count, &m_count);
        // Both limits belong to the range: the tests see 7 accepted and 9 refused.
        m_dx.integer(color, &m_color, 0, 7);
        m_dx.text(name, &m_name, 16);
        m_dx.check(flag, &m_flag);
    }

    // Default member initializers run before the constructor body, so the widgets already exist
    // when they are laid out and bound.
    QLineEdit *count = new QLineEdit;
    QLineEdit *color = new QLineEdit;
    QLineEdit *name = new QLineEdit;
    QCheckBox *flag = new QCheckBox(QStringLiteral("Flag"));
    QPushButton *ok = new QPushButton(QStringLiteral("OK"));
    // Values that an empty box could not produce, so a test can tell a member that kept its value
    // from one that was overwritten.
    int m_count = 1;
    int m_color = 2;
    QString m_name = QStringLiteral("held");
    int m_flag = 0;
};

} // namespace

class DataExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a text, whether it is an integer, and its value. The value is only compared
    // in valid rows; the 0 in the others is filler.
    void parsesIntegersLikeTheFramework_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("blanks") << "  -7 " << true << -7;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("int min") << "-2147483648" << true << INT_MIN;
        // One above INT_MAX. Together with "int max", "int min" and "below int min" this pins both
        // ends of the range to the exact value.
        QTest::newRow("too big") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("letters") << "12a" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
        QTest::newRow("int max") << "2147483647" << true << INT_MAX;
        QTest::newRow("below int min") << "-2147483649" << false << 0;
        QTest::newRow("far too big") << "99999999999999999999" << false << 0;
        // The value decides, not the number of digits: this text is longer than any int, yet reads
        // as 42.
        QTest::newRow("leading zeros") << "00000000000000000000042" << true << 42;
        QTest::newRow("minus zero") << "-0" << true << 0;
        QTest::newRow("plus only") << "+" << false << 0;
        QTest::newRow("blank only") << " " << false << 0;
        QTest::newRow("two signs") << "+-1" << false << 0;
        QTest::newRow("blank after sign") << "- 1" << false << 0;
        QTest::newRow("sign after") << "5-" << false << 0;
        QTest::newRow("hex") << "0x10" << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
        QTest::newRow("group separator") << "1,000" << false << 0;
        QTest::newRow("tab and line feed") << "\t5\n" << true << 5;
        // U+2212 looks like a minus but is not the ASCII hyphen, so it does not count as a sign.
        // The next three rows do the same for digits outside ASCII.
        QTest::newRow("minus sign character") << QStringLiteral("\u22121") << false << 0;
        QTest::newRow("full-width digits") << QStringLiteral("\uff14\uff12") << false << 0;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0664\u0662") << false << 0;
        QTest::newRow("superscript two") << QStringLiteral("\u00b2") << false << 0;
        // Where QString::toInt would decide otherwise, which is why the exchange keeps its own
        // reading: it takes the digits before a zero character and refuses blanks beyond ASCII.
        QTest::newRow("embedded zero") << QString(QStringLiteral("4") + QChar(0) + QStringLiteral("2")) << false << 0;
        QTest::newRow("no-break space") << QStringLiteral("5\u00a0") << true << 5;
        QTest::newRow("ideographic space") << QStringLiteral("\u30005") << true << 5;
        QTest::newRow("line separator") << QStringLiteral("7\u2028") << true << 7;
    }

    void parsesIntegersLikeTheFramework()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<int> v = ParseInteger(text);
        QCOMPARE(v.has_value(), valid);
        // An empty optional must not be dereferenced, so the value is only looked at where one is
        // expected.
        if (valid)
            QCOMPARE(*v, value);
    }

    void exchangeOutShowsMembers()
    {
        SmallDialog d;
        // A new check box is unchecked, so the default 0 would pass even if nothing were
        // exchanged.
        d.m_flag = 1;
        d.UpdateData(false);
        QCOMPARE(d.count->text(), QStringLiteral("1"));
        QCOMPARE(d.color->text(), QStringLiteral("2"));
        QCOMPARE(d.name->text(), QStringLiteral("held"));
        QVERIFY(d.flag->isChecked());
    }

    void failingBoxAndTheOnesAfterItKeepHeldValues()
    {
        MessageBoxRecorder boxes;
        SmallDialog d;
        d.show();
        d.UpdateData(false);
        d.count->setText(QStringLiteral("x"));
        // This and the new name would both be accepted. That their members still hold 2 and "held"
        // afterwards shows that the exchange stopped at count.
        d.color->setText(QStringLiteral("5"));
        d.name->setText(QStringLiteral("new"));
        QVERIFY(!d.UpdateData(true));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("nuvask"));
        QCOMPARE(boxes.boxes()[0].style & MessageStyle::IconMask, MessageStyle::IconExclamation);
        QCOMPARE(d.m_count, 1);
        QCOMPARE(d.m_color, 2);
        QCOMPARE(d.m_name, QStringLiteral("held"));
        // Focus may arrive only after events have been processed, so this polls instead of
        // comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), d.count);
    }

    // A number is stored first and checked against its range afterwards, so a refused 9 still ends
    // up in m_color. Only the boxes after the failing one keep their held values. A text behaves
    // the same way with its length limit.
    void rangeAndLengthChecksComeAfterTheValueIsTaken()
    {
        MessageBoxRecorder boxes;
        SmallDialog d;
        d.show();
        d.UpdateData(false);
        d.count->setText(QStringLiteral("9"));
        d.color->setText(QStringLiteral("9"));
        d.name->setText(QStringLiteral("a name longer than 16"));
        d.flag->setChecked(true);
        QVERIFY(!d.UpdateData(true));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer between 0 and 7.")});
        QCOMPARE(d.m_count, 9);
        QCOMPARE(d.m_color, 9);
        QCOMPARE(d.m_name, QStringLiteral("held"));
        QCOMPARE(d.m_flag, 0);

        boxes.clear();
        // 7 is in range, so the exchange now gets as far as name. Its 21 characters are stored
        // whole before the limit of 16 refuses them, and flag, bound last, is still not reached
        // although it is checked.
        d.color->setText(QStringLiteral("7"));
        QVERIFY(!d.UpdateData(true));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter no more than 16 characters.")});
        QCOMPARE(d.m_name, QStringLiteral("a name longer than 16"));
        QCOMPARE(d.m_flag, 0);
        QTRY_COMPARE(QApplication::focusWidget(), d.name);
    }

    void okStaysOpenWhileABoxFails()
    {
        MessageBoxRecorder boxes;
        SmallDialog d;
        d.UpdateData(false);
        // An empty text is not an integer, so the exchange started by OK has to fail.
        d.count->setText(QString());
        QSignalSpy accepted(&d, &QDialog::accepted);
        d.show();
        QTest::mouseClick(d.ok, Qt::LeftButton);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(d.isVisible());
        QCOMPARE(boxes.boxes().size(), std::size_t{1});

        d.count->setText(QStringLiteral("3"));
        QTest::mouseClick(d.ok, Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.m_count, 3);
    }

    void escapeCancelsWithoutExchange()
    {
        MessageBoxRecorder boxes;
        SmallDialog d;
        d.UpdateData(false);
        // Any exchange would stop at this text with a message. That no box was recorded shows that
        // Escape never started one.
        d.count->setText(QStringLiteral("not a number"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(d.m_count, 1);
    }

    // A repeated failure of the same box still returns false but stays silent until the event loop
    // has run or the box has been given another value. The recorder is not cleared, so the counts
    // 1, 2, 3 and 4 add up over the whole test.
    void oneActionShowsAFailingBoxsMessageOnce()
    {
        MessageBoxRecorder boxes;
        SmallDialog d;
        d.show();
        d.UpdateData(false);
        d.count->setText(QStringLiteral("x"));
        // A handler that reloads after its own exchange meets the same failure again.
        QVERIFY(!d.UpdateData(true));
        QVERIFY(!d.UpdateData(true));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});

        // The next user action, once the event loop has run, is told again.
        QCoreApplication::processEvents();
        QVERIFY(!d.UpdateData(true));
        QCOMPARE(boxes.boxes().size(), std::size_t{2});

        // So is a failure after the box was given another value in between.
        d.UpdateData(false);
        QCOMPARE(d.count->text(), QStringLiteral("1"));
        d.count->setText(QStringLiteral("x"));
        QVERIFY(!d.UpdateData(true));
        QCOMPARE(boxes.boxes().size(), std::size_t{3});

        // Another box failing in the same action has its own message.
        d.count->setText(QStringLiteral("4"));
        // With count valid again, the exchange stores 4 and goes on to fail at color. The message
        // appears although the event loop has not run since the previous one.
        d.color->setText(QStringLiteral("y"));
        QVERIFY(!d.UpdateData(true));
        QCOMPARE(boxes.boxes().size(), std::size_t{4});
        QCOMPARE(d.m_count, 4);
    }

    void exchangeOutLeavesAnUnchangedBoxAlone()
    {
        SmallDialog d;
        d.UpdateData(false);
        d.count->setCursorPosition(0);
        QSignalSpy changed(d.count, &QLineEdit::textChanged);
        d.UpdateData(false);
        QCOMPARE(changed.count(), 0);
        // The opposite case: a member that did change reaches its box, with a single signal.
        d.m_count = 12;
        d.UpdateData(false);
        QCOMPARE(changed.count(), 1);
    }
};

// The dialog's widgets need a QApplication, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(DataExchangeTest)
#include "DataExchangeTest.moc"
