// Dialogs larger than the screen (the offscreen platform's) fit it: in a smaller
// font down to the desktop's size, then with their content in a scroll area; every dialog
// lies whole on the screen, its title bar in sight.
#include "DialogsFitScreen.h"
#include "DialogTestSupport.h"

#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// A dialog of rows x columns labelled boxes with a Close button below.
std::unique_ptr<QDialog> Dialog(int rows, int columns, int pointSize)
{
    auto dialog = std::make_unique<QDialog>();
    QFont font = dialog->font();
    font.setPointSize(pointSize);
    dialog->setFont(font);
    auto *grid = new QGridLayout(dialog.get());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto *box = new QLineEdit;
            box->setMinimumWidth(120);
            grid->addWidget(new QLabel(QStringLiteral("Field %1.%2").arg(r).arg(c)), r, 2 * c);
            grid->addWidget(box, r, 2 * c + 1);
        }
    grid->addWidget(new QPushButton(QStringLiteral("Close")), rows, 2 * columns - 1);
    return dialog;
}

} // namespace

class DialogsFitScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogsFitTheScreen_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QPoint>("placedAt");
        QTest::addColumn<bool>("smallerFont");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("small: as it is") << 2 << 1 << 9 << QPoint(100, 100) << false << false;
        QTest::newRow("small, half off the screen: moved on") << 2 << 1 << 9 << QPoint(700, -50) << false << false;
        QTest::newRow("large text: a smaller font") << 20 << 2 << 16 << QPoint(0, 0) << true << false;
        QTest::newRow("too large at any font: scrolled") << 40 << 5 << 9 << QPoint(-30, 20) << false << true;
    }

    void dialogsFitTheScreen()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, pointSize);
        QFETCH(QPoint, placedAt);
        QFETCH(bool, smallerFont);
        QFETCH(bool, scrolled);
        // Qt's offscreen platform on Windows reads fonts only from Qt's own lib/fonts folder,
        // which the static Qt does not ship: text then has no size that a smaller font shrinks.
        if (smallerFont && QFontDatabase::families().isEmpty())
            QSKIP("the offscreen platform has no fonts here (on Windows it reads only Qt's lib/fonts "
                  "folder): a smaller font cannot make the text smaller");
        DialogsFitScreen fitting;
        auto dialog = Dialog(rows, columns, pointSize);
        dialog->adjustSize();
        const QSize before = dialog->size();
        dialog->move(placedAt);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect room = dialog->screen()->availableGeometry();
        QVERIFY2(room.contains(dialog->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(dialog->frameGeometry().x())
                                                                        .arg(dialog->frameGeometry().y())
                                                                        .arg(dialog->frameGeometry().width())
                                                                        .arg(dialog->frameGeometry().height())));
        QCOMPARE(dialog->findChild<QScrollArea *>() != nullptr, scrolled);
        QCOMPARE(dialog->font().pointSize() < pointSize, smallerFont);
        QVERIFY(dialog->font().pointSize() >= 9);
        if (!smallerFont && !scrolled)
            QCOMPARE(dialog->size(), before);
        // Whatever it became, every control is still the dialog's, and Close is still there.
        QVERIFY(findButton(dialog.get(), QStringLiteral("Close")));
        QCOMPARE(dialog->findChildren<QLineEdit *>().size(), rows * columns);
    }

    // Shown again, a scrolled dialog keeps its one scroll area.
    void aScrolledDialogIsScrolledOnce()
    {
        DialogsFitScreen fitting;
        auto dialog = Dialog(40, 5, 9);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->hide();
        dialog->show();
        QCOMPARE(dialog->findChildren<QScrollArea *>().size(), 1);
        QVERIFY(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
    }
};

QTEST_MAIN(DialogsFitScreenTest)
#include "DialogsFitScreenTest.moc"
