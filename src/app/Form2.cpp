#include "app/Form2.h"

#include "app/AppContext.h"
#include "app/MDIForm1.h"
#include "app/StartupLoader.h"
#include "common/Product.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

Form2::Form2(AppContext& ctx) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_ctx(ctx) {
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(520, 320);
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
    const auto result = StartupLoader::run(m_ctx.state, m_ctx.paths, m_ctx.clock);
    if (!result.teamLoaded)
        return;
    // Writing the title creates the main window, whose load opens the Team Manager.
    MDIForm1* main = m_ctx.mainWindow();
    main->setWindowTitle(Product::mainTitle(result.teamValue));
    main->show();
}

void Form2::Timer1_Timer() {
    m_ctx.mainWindow()->show();
    close();
}

void Form2::paintEvent(QPaintEvent*) {
    // Our own picture: a sheet of ice with the rink's lines, a puck and the product name.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient ice(r.topLeft(), r.bottomRight());
    ice.setColorAt(0, QColor(236, 246, 255));
    ice.setColorAt(1, QColor(196, 222, 245));
    p.fillRect(r, ice);

    const QRectF rink = r.adjusted(18, 18, -18, -18);
    QPainterPath boards;
    boards.addRoundedRect(rink, 60, 60);
    p.setPen(QPen(QColor(40, 60, 110), 4));
    p.drawPath(boards);
    p.setPen(QPen(QColor(200, 30, 40), 5));
    p.drawLine(QPointF(rink.center().x(), rink.top()), QPointF(rink.center().x(), rink.bottom()));
    p.setPen(QPen(QColor(30, 80, 190), 5));
    p.drawLine(QPointF(rink.left() + rink.width() / 3, rink.top()),
               QPointF(rink.left() + rink.width() / 3, rink.bottom()));
    p.drawLine(QPointF(rink.right() - rink.width() / 3, rink.top()),
               QPointF(rink.right() - rink.width() / 3, rink.bottom()));
    p.setPen(QPen(QColor(200, 30, 40), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(rink.center(), 48, 48);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 24));
    p.drawEllipse(QPointF(rink.center().x() + 200, rink.center().y() + 95), 22, 11);

    // A panel behind the name keeps it readable over the rink's lines.
    const QRectF panel(r.center().x() - 170, r.center().y() - 75, 340, 130);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(panel, 14, 14);

    QFont title(QStringLiteral("DejaVu Sans"), 34, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(20, 40, 90));
    p.drawText(panel.adjusted(0, 10, 0, -40), Qt::AlignCenter, Product::Name);
    QFont sub(QStringLiteral("DejaVu Sans"), 11);
    p.setFont(sub);
    p.drawText(panel.adjusted(0, 80, 0, -12), Qt::AlignCenter, QStringLiteral("Version 5.11  -  loading your team..."));
}
