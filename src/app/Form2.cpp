#include "app/Form2.h"

#include "app/MDIForm1.h"
#include "app/ProductPicture.h"
#include "app/ProgramContext.h"
#include "common/files/TeamFolder.h"
#include "common/team/StartupLoader.h"
#include "common/text/Product.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

Form2::Form2(ProgramContext& ctx) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_ctx(ctx) {
    setObjectName(WindowName::Form2.text());
    setFixedSize(520, 320);
    // A start with no active team (the first) loads none: the caption says so from the start.
    m_caption = TeamFolder::nameFromStoredValue(StartupLoader::storedTeam(ctx.paths)).isEmpty()
                    ? QStringLiteral("Version 5.11  -  starting...")
                    : QStringLiteral("Version 5.11  -  loading your team...");
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(LoaderDelayMs);
    connect(Timer2, &QTimer::timeout, this, &Form2::Form2_Timer2_Timer);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(MainWindowDelayMs);
    connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);

    Timer2->start();
    Timer1->start();
}

void Form2::Form2_Timer2_Timer() {
    Timer2->stop();
    m_loading = true;
    load();
    m_loading = false;
    if (m_closeWhenLoaded) close();
}

void Form2::load() {
    const auto result = StartupLoader::run(m_ctx.state, m_ctx.paths, m_ctx.clock);
    m_ctx.teamChanged();
    if (!result.teamLoaded && result.problems.isEmpty()) return;
    // Writing the title creates the main window, whose load opens the Team Manager. What
    // the team's load found (damaged files copied aside, a file or a team that could not
    // be opened) is told first: the Team Manager's opening save writes the team
    // information, and what that save cannot write is told after it, or not again. The
    // message hangs on the main window, made now if no team made it, so that it stays in
    // front of it.
    m_ctx.mainWindow([&](MDIForm1& main) {
        if (result.teamLoaded) {
            main.setWindowTitle(Product::mainTitle(result.teamValue));
            main.show();
        }
        if (!result.problems.isEmpty()) m_ctx.prompter.message(result.problems, Prompter::Exclamation);
    });
}

void Form2::Timer1_Timer() {
    m_ctx.mainWindow()->show();
    // A message of the load still up goes in front of the window just shown: that window
    // takes no click until the message is answered.
    if (QWidget* box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
    }
    // A box of the load (a file that cannot be written) can keep it running past 3 s: the
    // splash goes once the load is done, not from under it.
    if (m_loading)
        m_closeWhenLoaded = true;
    else
        close();
}

void Form2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ProductPicture::paint(p, rect());
    QFont sub(QStringLiteral("DejaVu Sans"), 11);
    p.setFont(sub);
    p.setPen(QColor(20, 40, 90));
    p.drawText(rect().adjusted(0, 40, 0, 40), Qt::AlignCenter, m_caption);
}
