// The About box.
#include "WidgetTest.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "app/Velmora.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The About box opened from the main window of the program with no team.
Velmora* openAbout(TestProgram& p) {
    p.clock.set(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    ProgramContext& ctx = *p.ctx;
    ctx.state.noTeam = true;
    MDIForm1* main = ctx.mainWindow();
    ctx.registry.closeAllExcept(WindowName::MDIForm1);
    main->show();
    main->findChild<QAction*>("mnuAbout")->trigger();
    return qobject_cast<Velmora*>(ctx.registry.find(WindowName::Velmora));
}

} // namespace

class TestAbout : public WidgetTest {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void layout() {
        TestProgram& p = program();
        Velmora* about = openAbout(p);
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Puckbook"));
        QCOMPARE(about->Command1->text(), QStringLiteral("&Ok"));
        QCOMPARE(about->Text1->toPlainText(), Velmora::LegalNotice);
        QVERIFY(about->Text1->isReadOnly());
        QVERIFY(!about->Image1->pixmap().isNull());
        // A little left of centre: less room on the left than on the right, but not half.
        const int left = about->Image1->x(), right = about->width() - about->Image1->geometry().right() - 1;
        QVERIFY2(left < right && 2 * left > right,
                 qPrintable(QStringLiteral("%1 | %2").arg(left).arg(right)));
        QVERIFY(about->Line1->y() < about->Line2->y() + 1);
        // Nothing runs off the box.
        for (QWidget* w : {static_cast<QWidget*>(about->Image1), static_cast<QWidget*>(about->Text1),
                           static_cast<QWidget*>(about->Line1), static_cast<QWidget*>(about->Command1)})
            QVERIFY2(about->rect().contains(w->geometry()), qPrintable(w->objectName()));
        // The notice fits its box without scrolling.
        QVERIFY(about->Text1->document()->size().height() *
                    QFontMetrics(about->Text1->font()).lineSpacing() <=
                about->Text1->viewport()->height() + 2);
    }

    // Ok closes the box at once, while it is still the active window: the click did it,
    // not a turn to another window.
    void okCloses() {
        TestProgram& p = program();
        QPointer<Velmora> about = openAbout(p);
        QTRY_COMPARE(QApplication::activeWindow(), about.data());
        QTest::mouseClick(about->Command1, Qt::LeftButton);
        QVERIFY(!about || !about->isVisible());
        QTRY_VERIFY(!p.ctx->registry.find(WindowName::Velmora));
    }

    void aSecondAboutBringsTheSameBoxForward() {
        TestProgram& p = program();
        Velmora* about = openAbout(p);
        p.ctx->mainWindow()->findChild<QAction*>("mnuAbout")->trigger();
        QCOMPARE(qobject_cast<Velmora*>(p.ctx->registry.find(WindowName::Velmora)), about);
    }

    void turningToTheMainWindowClosesIt() {
        TestProgram& p = program();
        Velmora* about = openAbout(p);
        QTRY_COMPARE(QApplication::activeWindow(), about);
        p.ctx->mainWindow()->activateWindow();
        QTRY_VERIFY(!p.ctx->registry.find(WindowName::Velmora));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
