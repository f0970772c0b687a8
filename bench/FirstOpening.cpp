#include "FirstOpening.h"

#include "BenchPlain.h"
#include "BenchProgram.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>
#include <QTextStream>

#include <memory>

namespace {

// The Qt classes a bare window is made of, the more derived first; a widget is copied as
// the first of them it is.
const char* const Kinds[] = {"QComboBox",  "QLineEdit",  "QPlainTextEdit", "QTextEdit", "QListView",
                             "QTableView", "QScrollBar", "QPushButton",    "QCheckBox", "QRadioButton",
                             "QLabel",     "QGroupBox",  "QFrame",         "QWidget"};

// The kinds whose children are widgets of the form rather than parts of the widget.
bool holdsWidgets(const QString& kind) {
    return kind == QLatin1String("QWidget") || kind == QLatin1String("QFrame") ||
           kind == QLatin1String("QGroupBox");
}

QString kindOf(const QWidget* w) {
    for (const char* kind : Kinds)
        if (w->inherits(kind)) return QString::fromLatin1(kind);
    return QStringLiteral("QWidget");
}

struct Copy {
    QString kind;
    QRect place; // in the form's coordinates
    bool visible = true;
    bool ownFont = false;
    QFont font;
    QString text;
    QStringList items;
};

QDataStream& operator<<(QDataStream& out, const Copy& c) {
    return out << c.kind << c.place << c.visible << c.ownFont << c.font << c.text << c.items;
}
QDataStream& operator>>(QDataStream& in, Copy& c) {
    return in >> c.kind >> c.place >> c.visible >> c.ownFont >> c.font >> c.text >> c.items;
}

struct Widgets {
    QSize size;
    QString title;
    bool mdiChild = false;
    QList<Copy> copies;
};

void collect(const QWidget* form, const QWidget* parent, QList<Copy>& copies) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        Copy c;
        c.kind = kindOf(w);
        c.place = QRect(w->mapTo(form, QPoint(0, 0)), w->size());
        c.visible = w->isVisibleTo(form);
        c.ownFont = w->testAttribute(Qt::WA_SetFont);
        c.font = w->font();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) c.text = b->text();
        if (const auto* l = qobject_cast<const QLabel*>(w)) c.text = l->text();
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) c.text = g->title();
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) c.text = e->text();
        if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) c.text = e->toPlainText();
        if (const auto* e = qobject_cast<const QTextEdit*>(w)) c.text = e->toPlainText();
        if (const auto* box = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i)
                c.items.append(box->itemText(i));
        copies.append(c);
        if (holdsWidgets(c.kind)) collect(form, w, copies);
    }
}

QWidget* make(const Copy& c, QWidget* window) {
    const QString& k = c.kind;
    QWidget* w = nullptr;
    if (k == QLatin1String("QComboBox")) {
        auto* box = new QComboBox(window);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The items made anew, as the screen makes its own.
        QStringList items;
        items.reserve(c.items.size());
        for (const QString& item : c.items)
            items.append(QString(item.constData(), item.size()));
        box->setModel(new QStringListModel(items, box));
        w = box;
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
    if (c.ownFont) w->setFont(c.font);
    w->setGeometry(c.place);
    if (!c.visible) w->hide();
    return w;
}

bool readWidgets(const QString& path, Widgets& widgets) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QDataStream in(&file);
    in >> widgets.size >> widgets.title >> widgets.mdiChild >> widgets.copies;
    return in.status() == QDataStream::Ok;
}

const QString BareName = QStringLiteral("bareWindow");

// The bare window of the widgets, shown where the form is shown.
void showBare(BenchProgram& p, const Widgets& widgets) {
    auto* window = new QWidget;
    window->setObjectName(BareName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(widgets.title);
    window->setFixedSize(widgets.size); // as the forms keep their designed size
    for (const Copy& c : widgets.copies)
        make(c, window);
    if (widgets.mdiChild) {
        p.main->workspace()->addSubWindow(window)->show();
    } else {
        window->setParent(p.main, Qt::Window);
        window->show();
    }
}

} // namespace

void FirstOpening::writeWidgets(QWidget* form, const QString& path) {
    Widgets widgets;
    widgets.size = form->size();
    widgets.title = form->windowTitle();
    widgets.mdiChild = qobject_cast<QMdiSubWindow*>(form->parentWidget()) != nullptr;
    collect(form, form, widgets.copies);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("%s cannot be written", qPrintable(path));
    QDataStream out(&file);
    out << widgets.size << widgets.title << widgets.mdiChild << widgets.copies;
}

int FirstOpening::run(const QStringList& arguments) {
    Screen screen{};
    if (arguments.size() < 2 || arguments.size() > 3 || !screenOf(arguments[0], screen)) {
        QTextStream(stderr) << "usage: --first-open stats|graph|lineup FOLDER [WIDGETS]\n";
        return 2;
    }
    BenchProgram p(arguments[1]);
    QString why;
    const std::function<void()> open = prepareOpening(p, screen, why);
    if (!open) {
        QTextStream(stderr) << why << '\n';
        return 1;
    }
    const bool bare = arguments.size() == 3;
    Widgets widgets;
    if (bare && !readWidgets(arguments[2], widgets)) {
        QTextStream(stderr) << arguments[2] << " cannot be read\n";
        return 1;
    }

    PaintSeen seen(bare ? BareName : formOf(screen).text());
    const qint64 start = processCpuNs();
    if (bare)
        showBare(p, widgets);
    else
        open();
    const bool painted = untilPainted(seen);
    const qint64 spent = processCpuNs() - start;
    if (!painted) {
        QTextStream(stderr) << "the window was not painted\n";
        return 1;
    }
    QTextStream(stdout) << spent << '\n';
    return 0;
}

double FirstOpening::inFreshProcess(const QString& screen, const QString& folder, const QString& widgets) {
    QStringList arguments{QStringLiteral("--first-open"), screen, folder};
    if (!widgets.isEmpty()) arguments.append(widgets);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), arguments);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    bool ok = false;
    const double ns = p.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ns : -1;
}
