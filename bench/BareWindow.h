#pragma once

#include "PlainItems.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;
struct BenchProgram;

// The floor of a screen's opening: a bare Qt window of the screen's widgets, each made as
// the Qt class it is, at its place, with its font and texts, shown where the form is shown
// (in the main window or on its own). A selector of every game gets its items from the
// plain job that makes them from the team's rows (PlainItems), inside the clock; the other
// selectors' items are copied anew. All of it is given to each selector in one model.
namespace BareWindow {

struct Widget {
    QString kind;
    QRect place; // in the form's coordinates
    bool visible = true;
    bool ownFont = false;
    QFont font;
    QString text;
    QStringList items;
    PlainItems::Job job = PlainItems::Job::Copied;
};

struct Widgets {
    QSize size;
    QString title;
    bool mdiChild = false;
    QList<Widget> widgets;
};

// The widgets of an open form, each selector with the plain job that makes its items;
// false, with why, when a selector lists as many items as there are games and no plain
// job makes them.
bool collect(QWidget* form, const PlainItems::Rows& rows, Widgets& widgets, QString& why);

void write(const Widgets& widgets, const QString& path);
bool read(const QString& path, Widgets& widgets);

// The bare window's object name, for the paint it is timed to.
inline const QString Name = QStringLiteral("bareWindow");

// Makes and shows the bare window; the program's close() closes it as a form is closed.
QWidget* show(BenchProgram& p, const Widgets& widgets, const PlainItems::Rows& rows);

} // namespace BareWindow
