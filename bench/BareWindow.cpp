/*
 * Copies an open form's widgets into flat records, carries them through a file and rebuilds them
 * as a bare Qt window. collect walks the form's tree depth first through collectIn. Each widget is
 * recorded as the first class in Kinds it inherits, with its place in form coordinates, its
 * visibility, its font and its text. write and read stream the Widgets record in one fixed field
 * order. show makes every record as a direct child of one new window and shows it either in the
 * MDI workspace or as its own window owned by the main window. A selector's items are either kept
 * as copied strings or dropped and rebuilt at show time by PlainItems::Made for the job jobOf
 * found.
 */
#include "BareWindow.h"

#include "BenchProgram.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

namespace BareWindow {

// The widgets as the parent process writes them for a fresh one.
QDataStream& operator<<(QDataStream& out, const Widget& c) {
    // The field order must match operator>> exactly; the job goes out as a qint32 so the enum has
    // a fixed width in the stream.
    return out << c.kind << c.place << c.visible << c.ownFont << c.font << c.text << c.items << qint32(c.job);
}
QDataStream& operator>>(QDataStream& in, Widget& c) {
    // The enum has no stream operator, so it is read as a plain qint32 and cast back after the
    // read.
    qint32 job = 0;
    in >> c.kind >> c.place >> c.visible >> c.ownFont >> c.font >> c.text >> c.items >> job;
    c.job = PlainItems::Job(job);
    return in;
}

namespace {

// The Qt classes a bare window is made of, the more derived first; a widget is copied as
// the first of them it is.
const char* const Kinds[] = {"QComboBox",  "QLineEdit",  "QPlainTextEdit", "QTextEdit", "QListView",
                             "QTableView", "QScrollBar", "QPushButton",    "QCheckBox", "QRadioButton",
                             "QLabel",     "QGroupBox",  "QFrame",         "QWidget"};

// The kinds whose children are widgets of the form rather than parts of the widget.
bool holdsWidgets(const QString& kind) {
    // Only these containers are walked into; children of any other kind, such as a selector's own
    // line edit or a list view's viewport, are parts of that widget and are not copied.
    return kind == QLatin1String("QWidget") || kind == QLatin1String("QFrame") ||
           kind == QLatin1String("QGroupBox");
}

QString kindOf(const QWidget* w) {
    // Kinds lists more derived classes first, so a QComboBox, which is also a QWidget, matches
    // "QComboBox" before "QWidget".
    for (const char* kind : Kinds)
        if (w->inherits(kind)) return QString::fromLatin1(kind);
    return QStringLiteral("QWidget");
}

qsizetype gameCount(const QList<ScheduleRecord>& schedule) {
    // The number of schedule rows that are not practices, the threshold for a selector that lists
    // every game.
    return std::count_if(schedule.begin(), schedule.end(),
                         [](const ScheduleRecord& e) { return !e.isPractice(); });
}

bool collectIn(const QWidget* form, const QWidget* parent, const PlainItems::Rows& rows,
               QList<Widget>& copies, QString& why) {
    // Windows among the children, such as dialogs, are skipped because they are not drawn inside
    // the form. A parent is appended before its children, and make creates widgets in list order,
    // so a container lies below what it holds.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        Widget c;
        c.kind = kindOf(w);
        // mapTo gives the top-left corner in form coordinates, so nested widgets can later be
        // placed flat on the bare window.
        c.place = QRect(w->mapTo(form, QPoint(0, 0)), w->size());
        // isVisibleTo reports the widget as visible when it would show with the form, even if the
        // form itself is not visible.
        c.visible = w->isVisibleTo(form);
        // WA_SetFont separates a font set on the widget from an inherited one, so make sets only
        // the fonts that were set.
        c.ownFont = w->testAttribute(Qt::WA_SetFont);
        c.font = w->font();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) c.text = b->text();
        if (const auto* l = qobject_cast<const QLabel*>(w)) c.text = l->text();
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) c.text = g->title();
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) c.text = e->text();
        if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) c.text = e->toPlainText();
        if (const auto* e = qobject_cast<const QTextEdit*>(w)) c.text = e->toPlainText();
        if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i)
                c.items.append(box->itemText(i));
            // The job is decided from the selector's items and the team's rows; Copied means no
            // plain job makes them.
            c.job = PlainItems::jobOf(c.items, rows);
            // A copied selector with at least as many items as there are games is refused, because
            // its items would be copied rather than built inside the timed floor. With 40 games
            // and 40 copied items, collect fails and sets why.
            if (c.job == PlainItems::Job::Copied && c.items.size() >= gameCount(rows.schedule)) {
                why =
                    box->objectName() + QStringLiteral(" lists every game, and no plain job makes its items");
                return false;
            }
            // Items are cleared whenever a job makes them, so they are neither streamed nor
            // reused.
            if (c.job != PlainItems::Job::Copied) c.items.clear(); // made by the job in the floor
        }
        copies.append(c);
        // A failure anywhere below stops the whole walk with false; copies keeps what was appended
        // before it.
        if (holdsWidgets(c.kind) && !collectIn(form, w, rows, copies, why)) return false;
    }
    return true;
}

// Every widget is made as a direct child of window at its form-coordinate place; an unrecognised
// kind becomes a plain QWidget.
QWidget* make(const Widget& c, QWidget* window, PlainItems::Made& made) {
    const QString& k = c.kind;
    QWidget* w = nullptr;
    QComboBox* box = nullptr;
    if (k == QLatin1String("QComboBox")) {
        w = box = new QComboBox(window);
        // With this policy the selector's size hint does not depend on its items, so a long list
        // is not measured to size it.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    } else if (k == QLatin1String("QLineEdit")) {
        w = new QLineEdit(c.text, window);
    } else if (k == QLatin1String("QPlainTextEdit")) {
        w = new QPlainTextEdit(c.text, window);
    } else if (k == QLatin1String("QTextEdit")) {
        w = new QTextEdit(c.text, window);
    } else if (k == QLatin1String("QListView")) {
        w = new QListView(window);
    } else if (k == QLatin1String("QTableView")) {
        w = new QTableView(window);
    } else if (k == QLatin1String("QScrollBar")) {
        w = new QScrollBar(window);
    } else if (k == QLatin1String("QPushButton")) {
        w = new QPushButton(c.text, window);
    } else if (k == QLatin1String("QCheckBox")) {
        w = new QCheckBox(c.text, window);
    } else if (k == QLatin1String("QRadioButton")) {
        w = new QRadioButton(c.text, window);
    } else if (k == QLatin1String("QLabel")) {
        w = new QLabel(c.text, window);
    } else if (k == QLatin1String("QGroupBox")) {
        w = new QGroupBox(c.text, window);
    } else if (k == QLatin1String("QFrame")) {
        w = new QFrame(window);
    } else {
        w = new QWidget(window);
    }
    // Only an explicitly set font is applied; every other widget inherits the window's font, as it
    // inherited the form's.
    if (c.ownFont) w->setFont(c.font);
    w->setGeometry(c.place);
    // Children of a window are shown with it, so only widgets recorded as hidden need a call.
    if (!c.visible) w->hide();
    // The items come last, as a screen fills its selectors once its widgets stand: a
    // selector's font set after its items would lay out every item again.
    if (box) {
        QStringList items;
        if (c.job != PlainItems::Job::Copied) {
            // The items are built from the team's rows by the shared Made for this selector's job.
            items = made.items(c.job);
        } else {
            // The fixed items made anew, as the screen makes its own.
            items.reserve(c.items.size());
            for (const QString& item : c.items)
                items.append(QString(item.constData(), item.size()));
        }
        // The model is parented to the box, so the box owns it and deletes it with itself.
        box->setModel(new QStringListModel(items, box));
    }
    return w;
}

} // namespace

bool collect(QWidget* form, const PlainItems::Rows& rows, Widgets& widgets, QString& why) {
    // Each call overwrites size, title and mdiChild and clears earlier widgets, so a Widgets
    // record can be reused.
    widgets.size = form->size();
    widgets.title = form->windowTitle();
    // A form shown in the MDI workspace has a QMdiSubWindow frame as its parent; show uses this
    // flag to place the bare window the same way.
    widgets.mdiChild = qobject_cast<QMdiSubWindow*>(form->parentWidget()) != nullptr;
    widgets.widgets.clear();
    return collectIn(form, form, rows, widgets.widgets, why);
}

void write(const Widgets& widgets, const QString& path) {
    QFile file(path);
    // A file that cannot be opened ends the program through qFatal.
    if (!file.open(QIODevice::WriteOnly)) qFatal("%s cannot be written", qPrintable(path));
    QDataStream out(&file);
    // The order must match read.
    out << widgets.size << widgets.title << widgets.mdiChild << widgets.widgets;
}

bool read(const QString& path, Widgets& widgets) {
    QFile file(path);
    // A missing or unreadable file returns false and leaves widgets as it was.
    if (!file.open(QIODevice::ReadOnly)) return false;
    QDataStream in(&file);
    in >> widgets.size >> widgets.title >> widgets.mdiChild >> widgets.widgets;
    // A truncated or malformed file leaves the stream in a failed state, so read returns false.
    return in.status() == QDataStream::Ok;
}

QWidget* show(BenchProgram& p, const Widgets& widgets, const PlainItems::Rows& rows) {
    auto* window = new QWidget;
    window->setObjectName(Name);
    // Closing the window deletes it, which lets BenchProgram::close(QWidget*) dispose of it like a
    // form.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(widgets.title);
    window->setFixedSize(widgets.size); // as the forms keep their designed size
    // One Made serves every selector in the window.
    PlainItems::Made made(rows);
    for (const Widget& c : widgets.widgets)
        make(c, window, made);
    if (widgets.mdiChild) {
        // The workspace wraps the window in a subwindow frame, and that frame is what is shown.
        p.main->workspace()->addSubWindow(window)->show();
    } else {
        // The Qt::Window flag keeps it a top-level window while the main window owns it and
        // deletes it with itself.
        window->setParent(p.main, Qt::Window);
        window->show();
    }
    return window;
}

} // namespace BareWindow
