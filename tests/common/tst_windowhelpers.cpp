// Closing a window when the user turns away from it, the busy pointer, and drop-down
// lists as wide as their items.
#include "WaitFor.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "common/widgets/ComboPopup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QWindow>

#include <stdexcept>

namespace {

// A window that goes away when it is closed, shown and watched by the helper.
QWidget* openClosingWindow() {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    CloseOnDeactivate::install(window);
    window->show();
    return window;
}

} // namespace

class TestWindowHelpers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The box keeps its size; its list grows with the longest item and shrinks back when
    // the items are replaced by shorter ones.
    void dropDownListFitsItsItems() {
        QComboBox box;
        box.setGeometry(0, 0, 120, 22);
        ComboPopup::fitToItems(&box);
        const QString longItem = QStringLiteral("Grizzly Bears at River Hawks  Dec. 05, 2003  7:30 PM");
        box.addItem(QStringLiteral("Game Filter"));
        box.addItem(longItem);
        const QFontMetrics metrics(box.view()->font());
        QVERIFY(box.view()->minimumWidth() > metrics.horizontalAdvance(longItem));
        QCOMPARE(box.width(), 120);
        box.showPopup();
        QTRY_VERIFY(box.view()->isVisible());
        QVERIFY(box.view()->width() > metrics.horizontalAdvance(longItem));
        box.hidePopup();

        box.clear();
        box.addItem(QStringLiteral("Owls"));
        QVERIFY(box.view()->minimumWidth() < metrics.horizontalAdvance(longItem));
        box.clear();
        QCOMPARE(box.view()->minimumWidth(), 0);
    }

    // A selector filled one game at a time reads each item's text for its width once:
    // the 4,096 games of a long-kept team, not every item again at every insertion.
    void dropDownListMeasuresEachItemOnce() {
        class CountingModel : public QStandardItemModel {
        public:
            mutable int textReads = 0;
            QVariant data(const QModelIndex& index, int role) const override {
                if (role == Qt::DisplayRole) ++textReads;
                return QStandardItemModel::data(index, role);
            }
        };
        QComboBox box;
        auto* model = new CountingModel;
        model->setParent(&box);
        box.setModel(model);
        ComboPopup::fitToItems(&box);
        const int games = 4096;
        const QString longest = QStringLiteral("Grizzly Bears at River Hawks  Dec. 05, 2003");
        for (int i = 0; i < games; ++i)
            box.addItem(i == games / 2 ? longest : QStringLiteral("Owls at Eagles  %1").arg(i));
        QVERIFY2(model->textReads <= 2 * games, qPrintable(QString::number(model->textReads)));
        QCOMPARE(box.count(), games);
        QCOMPARE(box.itemText(games / 2), longest);
        const QFontMetrics metrics(box.view()->font());
        QVERIFY(box.view()->minimumWidth() > metrics.horizontalAdvance(longest));

        // Taking the longest away narrows the list again.
        box.removeItem(games / 2);
        QVERIFY(box.view()->minimumWidth() < metrics.horizontalAdvance(longest));
    }

    // A game selector takes all its items at once: one reset of its list, no insertion per
    // item, and the same items and drop-down width as a box filled one item at a time.
    void gameSelectorTakesItsItemsAtOnce() {
        QStringList games;
        for (int i = 0; i < 4096; ++i)
            games.append(QStringLiteral("Owls at Eagles  %1/%2/03").arg(1 + i % 12).arg(1 + i % 28));
        games[1234] = QStringLiteral("Grizzly Bears at River Hawks  12/28/03");
        QComboBox oneByOne;
        ComboPopup::fitToItems(&oneByOne);
        for (const QString& game : std::as_const(games))
            oneByOne.addItem(game);

        QComboBox selector;
        ComboPopup::makeGameSelector(&selector);
        QSignalSpy resets(selector.model(), &QAbstractItemModel::modelReset);
        QSignalSpy insertions(selector.model(), &QAbstractItemModel::rowsInserted);
        ComboPopup::setItems(&selector, games);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(insertions.size(), 0);
        QCOMPARE(selector.count(), games.size());
        QCOMPARE(selector.itemText(1234), games[1234]);
        QCOMPARE(selector.view()->minimumWidth(), oneByOne.view()->minimumWidth());

        // Fewer, shorter games: the list narrows again.
        ComboPopup::setItems(&selector, games.mid(0, 10));
        QCOMPARE(selector.count(), 10);
        QVERIFY(selector.view()->minimumWidth() < oneByOne.view()->minimumWidth());
        ComboPopup::setItems(&selector, {});
        QCOMPARE(selector.count(), 0);
        QCOMPARE(selector.view()->minimumWidth(), 0);
    }

    void closesWhenAnotherWindowIsActivated() {
        QWidget other;
        other.show();
        QPointer<QWidget> window = openClosingWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window.data());
        other.activateWindow();
        QTRY_VERIFY(!window);
    }

    void staysWhileItsOwnWindowIsActive() {
        QWidget other;
        other.show();
        QWidget window;
        CloseOnDeactivate::install(&window);
        window.show();
        QTRY_COMPARE(QApplication::activeWindow(), &window);

        // A modal child: what a message box or a file dialog is.
        QDialog child(&window);
        child.setModal(true);
        child.show();
        QTRY_COMPARE(QApplication::activeWindow(), &child);
        QVERIFY(postedWorkRan());
        QVERIFY(window.isVisible());
        child.close();

        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QVERIFY(postedWorkRan());
        QVERIFY(window.isVisible());

        other.activateWindow();
        QTRY_VERIFY(!window.isVisible());
    }

    // Away to another program and back to another window of ours: that closes it, as a
    // direct switch would.
    void decidesWhenTheProgramIsActiveAgain() {
        QWidget other;
        other.show();
        QPointer<QWidget> window = openClosingWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window.data());

        // A bare window with no widget stands for another program's window.
        QWindow elsewhere;
        elsewhere.show();
        elsewhere.requestActivate();
        QTRY_VERIFY(!QApplication::activeWindow());
        QVERIFY(postedWorkRan());
        QVERIFY(window && window->isVisible());
        // The offscreen platform activates a window as it is shown.
        other.hide();
        other.show();

        QTRY_VERIFY(!window);
    }

    // A question of the program in front is not the user turning away: the decision
    // waits until the question is answered.
    void waitsWhileTheProgramAsksSomething() {
        QWidget other;
        other.show();
        QPointer<QWidget> window = openClosingWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window.data());

        QDialog question(&other);
        question.setModal(true);
        question.show();
        QTRY_COMPARE(QApplication::activeWindow(), &question);
        QVERIFY(postedWorkRan());
        QVERIFY(window && window->isVisible());

        question.close();
        other.hide();
        other.show();
        QTRY_VERIFY(!window);
    }

    void ownership() {
        QWidget window;
        QDialog child(&window);
        QDialog grandChild(&child);
        QWidget stranger;
        QVERIFY(CloseOnDeactivate::ownedBy(&window, &window));
        QVERIFY(CloseOnDeactivate::ownedBy(&grandChild, &window));
        QVERIFY(!CloseOnDeactivate::ownedBy(&stranger, &window));
        QVERIFY(!CloseOnDeactivate::ownedBy(nullptr, &window));
    }

    void busyPointerComesBackHoweverTheScopeEnds() {
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            BusyCursor busy;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                BusyCursor inner;
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QGuiApplication::overrideCursor());

        try {
            BusyCursor busy;
            throw std::runtime_error("the work failed");
        } catch (const std::exception&) {
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestWindowHelpers)
#include "tst_windowhelpers.moc"
