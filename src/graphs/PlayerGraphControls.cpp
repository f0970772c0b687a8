// The player graph's controls: the players down the left, the graph, the stat buttons
// and the commands below it.
#include "graphs/PlayerGraph.h"

#include "common/widgets/FormControls.h"
#include "graphs/Graph.h"
#include "shell/AppContext.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <algorithm>

namespace {

// Option positions are kept in twips, at 15 twips to the pixel, and divided only when placed, so
// the rounding does not add up down the list: options 1, 2 and 3 sit at 8, 27 (415/15) and 47
// (710/15) px.
constexpr int kOptionTop = 120 / 15; // first option, px
constexpr int kOptionHeight = 255;   // twips
constexpr int kOptionGap = 40;       // twips between two options
constexpr int kLeftWidth = 190;      // px
constexpr int kGraphLeft = kLeftWidth + 6;

// The pictures on the bars and line buttons, drawn here.
QIcon chartIcon(bool line) {
    QPixmap pm(22, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(60, 111, 180);
    if (line) {
        p.setPen(QPen(blue, 2));
        p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(8, 6), QPointF(13, 10), QPointF(20, 2)}));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRect(QRectF(2, 8, 4, 7));
        p.drawRect(QRectF(9, 3, 4, 12));
        p.drawRect(QRectF(16, 6, 4, 9));
    }
    return QIcon(pm);
}

} // namespace

void PlayerGraph::buildControls() {
    setWindowTitle(QStringLiteral("Player Stats by Game"));
    // Width 196 + 761 + 8 = 965 and height 8 + 473 + 68 = 549: the graph's box, then two rows of
    // buttons under it.
    setFixedSize(kGraphLeft + 761 + 8, 8 + 473 + 68);

    QFont small = font();
    small.setPixelSize(11);
    const auto button = [&](const QString& name, const QString& text, QRect place) {
        QPushButton* b = FormControls::button(name, text, this);
        b->setGeometry(place);
        b->setFont(small);
        return b;
    };

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("players"));
    // This must come after setFixedSize, since it takes its height from the window's, here 549 - 8
    // = 541.
    scroll->setGeometry(4, 4, kLeftWidth, height() - 8);
    scroll->setFrameStyle(QFrame::NoFrame);
    // Only the players in it take the focus: the list itself would be a Tab stop that
    // shows nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    m_players = new QWidget;
    scroll->setWidget(m_players);
    // The player list keeps the size buildPlayerOptions gives it, so a longer or wider list
    // scrolls instead of being squeezed.
    scroll->setWidgetResizable(false);

    // The templates the options are made from; never shown.
    auto* template0 = new QRadioButton(m_players);
    template0->setObjectName(QStringLiteral("o1_0"));
    template0->hide();
    o1.append(template0);
    auto* id0 = new QLabel(m_players);
    id0->setObjectName(QStringLiteral("l1_0"));
    id0->hide();
    l1.append(id0);

    grfDif = new Graph(this);
    grfDif->setObjectName(QStringLiteral("grfDif"));
    grfDif->setGeometry(kGraphLeft, 8, 761, 473);
    // Points are games in date order: sorting by value would scramble the dates.
    grfDif->setSortStyle(Graph::SortStyle::PointOrder);

    // row1 = 487 and row2 = 515. The 20 stat buttons, 36 wide every 38 px, span 19 * 38 + 36 = 758
    // px of the graph's 761.
    const int row1 = 8 + 473 + 6, row2 = row1 + 28;
    for (int k = 0; k < 20; ++k) {
        QPushButton* b =
            button(QStringLiteral("c1_%1").arg(k), QString(), QRect(kGraphLeft + k * 38, row1, 36, 22));
        c1.append(b);
    }
    // Neither member table in PlayerGraphSeries has a statistic at index 13, in either view.
    c1[13]->hide();

    int x = kGraphLeft;
    // Returns the current left edge and moves it past the button plus a 6 px gap. The row runs
    // from 196 to 740.
    const auto next = [&x](int width) {
        const int left = x;
        x += width + 6;
        return left;
    };
    // Left without text; load sets it from the Stats Manager's view caption.
    Command3 = button(QStringLiteral("Command3"), QString(), QRect(next(110), row2, 110, 24));
    Command4 = button(QStringLiteral("Command4"), QString(), QRect(next(34), row2, 34, 24));
    Command4->setIcon(chartIcon(false));
    Command4->setToolTip(QStringLiteral("Bars"));
    Command5 = button(QStringLiteral("Command5"), QString(), QRect(next(34), row2, 34, 24));
    Command5->setIcon(chartIcon(true));
    Command5->setToolTip(QStringLiteral("Line"));
    Command1 =
        button(QStringLiteral("Command1"), QStringLiteral("Team Graphs"), QRect(next(100), row2, 100, 24));
    Command2 =
        button(QStringLiteral("Command2"), QStringLiteral("Save Graph"), QRect(next(90), row2, 90, 24));
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("&Print"), QRect(next(70), row2, 70, 24));
    cmdcancel = button(QStringLiteral("cmdcancel"), QStringLiteral("E&xit"), QRect(next(70), row2, 70, 24));
}

void PlayerGraph::connectHandlers() {
    for (int k = 0; k < c1.size(); ++k)
        connect(c1[k], &QPushButton::clicked, this, [this, k] { c1_Click(k); });
    connect(Command1, &QPushButton::clicked, this, &PlayerGraph::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PlayerGraph::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &PlayerGraph::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &PlayerGraph::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &PlayerGraph::Command5_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &PlayerGraph::cmdPrint_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &PlayerGraph::cmdCancel_Click);
}

void PlayerGraph::buildPlayerOptions() {
    const QList<PlayerRecord>& players = m_ctx.state.playerRecords;
    int topTwips = kOptionTop * 15;
    // Starts at 166, so every option is at least as wide as the list.
    int widest = kLeftWidth - 24;
    QWidget* previous = nullptr;
    for (int k = 1; k <= players.size(); ++k) {
        const PlayerRecord& p = players[k - 1];
        auto* option = new QRadioButton(m_players);
        option->setObjectName(QStringLiteral("o1_%1").arg(k));
        // Plain text: "&" in a name is no shortcut.
        QString caption = p.SweaterNumber.text().trimmed() + QStringLiteral("  ") +
                          p.FirstName.text().trimmed() + QStringLiteral("  ") + p.LastName.text().trimmed();
        option->setText(caption.replace(u'&', QStringLiteral("&&")));
        // A long name widens the list, which then scrolls sideways: no name is cut.
        widest = std::max(widest, option->sizeHint().width());
        // Each option is 255 / 15 = 17 px high.
        option->setGeometry(4, topTwips / 15, option->sizeHint().width(), kOptionHeight / 15);
        topTwips += kOptionHeight + kOptionGap;
        connect(option, &QRadioButton::clicked, this, [this, k] { o1_Click(k); });
        o1.append(option);
        // The hidden label carries the PlayerId; o1_Click reads it back with toInt as the player
        // shown, so it must stay in step with o1.
        auto* id = new QLabel(QString::number(p.PlayerId), m_players);
        id->setObjectName(QStringLiteral("l1_%1").arg(k));
        id->hide();
        l1.append(id);
        // Tab goes down the players in order; load continues the chain from the last option.
        if (previous) setTabOrder(previous, option);
        previous = option;
    }
    // A second pass, since the widest caption is known only once every option exists.
    for (int k = 1; k < o1.size(); ++k)
        o1[k]->resize(widest, o1[k]->height());
    // At least 182 px wide. With two players the height is 710 / 15 + 4 = 51.
    m_players->resize(std::max(kLeftWidth - 8, widest + 8), topTwips / 15 + 4);
}
