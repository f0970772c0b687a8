/*
 * Builds and runs the calendar: a grid of day cells under a bold month caption, a scroll bar that
 * steps through months, and Today, Cancel and Print Schedule buttons, all placed in design twips
 * converted by px(). Form_Load sizes the window for the current screenMode, sets the bar to the
 * month of pickedDate and fills the grid. From then on, each change of the bar's value refills the
 * grid through hscrDate_Change and fillMonth, which rebuild m_month and repaint the cells from it.
 * A click on an enabled day runs pnlday_Click, which stores the day in the shared state, hands it
 * to the form that screenMode names and closes the calendar through the registry.
 */
#include "schedule/FrmCal.h"

#include "common/team/Ages.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "common/widgets/FormControls.h"
#include "roster/FrmTeam.h"
#include "schedule/FilterDates.h"
#include "schedule/FrmSchedule.h"
#include "schedule/SchedulePrint.h"
#include "shell/AppContext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <functional>

namespace {

// A day of the grid: a bordered caption that reports a click while it holds a day.
class DayCell : public QLabel {
public:
    DayCell(std::function<void()> onClick, QWidget* parent) : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    // Acts on release rather than press, and only for the left button, only when the pointer is
    // still inside the cell, and only when the cell is enabled, so dragging off a day picks
    // nothing; showCells sets each cell's enabled state from its month cell.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// Forces the top byte to full alpha, so a plain 0xRRGGBB value from CalendarMonth paints as an
// opaque colour instead of a transparent one.
QColor colourOf(quint32 rgb) {
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

} // namespace

// A frameless tool window with a raised two-pixel panel border; buildControls offsets the client
// area by frameWidth() so that border stays visible.
FrmCal::FrmCal(AppContext& ctx, QWidget* parent) : QFrame(parent), m_ctx(ctx) {
    setObjectName(WindowName::frmCal.text());
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // Grown only as far as the fonts need: the design's 17-pixel buttons hold one line.
    m_scale = std::max(1.0, (QFontMetrics(font()).height() + 6) / 17.0);
    // m_scale must be known before buildControls, because every geometry there goes through px();
    // a font 16 pixels high gives 22/17 ≈ 1.29, and any font up to 11 pixels high keeps 1.0.
    buildControls();
}

// 15 twips make a pixel before scaling: 285 twips give 19 pixels at scale 1.0, and qRound(22.8) =
// 23 at scale 1.2.
int FrmCal::px(int twips) const {
    return qRound(twips / 15.0 * m_scale);
}

void FrmCal::buildControls() {
    // Built at the tall height; in the short height Form_Load sets, the Print Schedule button at
    // 2760 twips lies below the client's 2655 and is cut off.
    m_client = new QWidget(this);
    m_client->move(frameWidth(), frameWidth());
    m_client->resize(px(ClientWidthTwips), px(TallClientHeightTwips));

    Frame1 = new QFrame(m_client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(px(60), px(15), px(2025), px(405));
    // The month caption: fillMonth writes it and monthCaption() reads it back.
    panel3d2 = FormControls::plainLabel(QStringLiteral("panel3d2"), QString(), Frame1);
    panel3d2->setAlignment(Qt::AlignCenter);
    panel3d2->setGeometry(px(45), px(60), px(1935), px(285));
    {
        QFont f = panel3d2->font();
        f.setBold(true);
        panel3d2->setFont(f);
    }

    // The weekday heading: one letter centred over each column of days.
    Label1 = new QWidget(m_client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(30), px(480), px(2100), px(210));
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSizeF(8.25);
    headingFont.setBold(true);
    const QStringList letters = {"S", "M", "T", "W", "T", "F", "S"};
    // Letter k sits at 300 × k inside a heading that starts at x 30, the same start and step as
    // the day columns, so each letter is centred over its column.
    for (int k = 0; k < 7; ++k) {
        QLabel* l = FormControls::plainLabel(QString(), letters[k], Label1);
        l->setFont(headingFont);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(px(300 * k), 0, px(285), px(210));
    }

    QFont cellFont(QStringLiteral("MS Sans Serif"));
    cellFont.setStyleHint(QFont::SansSerif);
    cellFont.setPointSizeF(8.25);
    // Cell k goes to column k % 7 and row k / 7; k = 9 gives column 2, row 1, at x 30 + 600 = 630
    // and y 720 + 270 = 990 twips. The lambda captures k, so each click reports its own cell.
    for (int k = 0; k < CalendarMonth::CellCount; ++k) {
        auto* cell = new DayCell([this, k] { pnlday_Click(k); }, m_client);
        cell->setObjectName(QStringLiteral("pnlday(%1)").arg(k));
        cell->setTextFormat(Qt::PlainText);
        cell->setFont(cellFont);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        cell->setLineWidth(1);
        // A QLabel paints no background of its own; without this, the mark colour that showCells
        // puts into the Window role would never show.
        cell->setAutoFillBackground(true);
        cell->setGeometry(px(30 + 300 * (k % 7)), px(720 + 270 * (k / 7)), px(285), px(255));
        pnlday.append(cell);
    }

    hscrDate = new QScrollBar(Qt::Horizontal, m_client);
    hscrDate->setObjectName(QStringLiteral("hscrDate"));
    // Each value is a month index that CalendarMonth turns into a month; QScrollBar holds its
    // value inside this range, so stepping past either end changes nothing and fills nothing.
    hscrDate->setRange(CalendarMonth::MinIndex, CalendarMonth::MaxIndex);
    hscrDate->setSingleStep(1);
    hscrDate->setPageStep(12);
    hscrDate->setFocusPolicy(Qt::StrongFocus); // it takes the arrow and page keys
    hscrDate->setEnabled(false);
    hscrDate->setGeometry(px(630), px(2100), px(1455), px(240));
    // The filter sees the bar's key presses before the bar does; see eventFilter.
    hscrDate->installEventFilter(this);

    cmdtoday = FormControls::button(QStringLiteral("cmdtoday"), QStringLiteral("Today"), m_client);
    cmdtoday->setGeometry(px(30), px(2370), px(1095), px(255));
    Command3d1 = FormControls::button(QStringLiteral("Command3d1"), QStringLiteral("Cancel"), m_client);
    Command3d1->setGeometry(px(1125), px(2370), px(1005), px(255));
    cmdPrint = FormControls::button(QStringLiteral("cmdPrint"), QStringLiteral("Print Schedule"), m_client);
    cmdPrint->setGeometry(px(450), px(2760), px(1275), px(255));

    // Tab moves from the month bar to Today, then to Cancel, then to Print Schedule.
    setTabOrder(hscrDate, cmdtoday);
    setTabOrder(cmdtoday, Command3d1);
    setTabOrder(Command3d1, cmdPrint);

    connect(hscrDate, &QScrollBar::valueChanged, this, &FrmCal::hscrDate_Change);
    connect(cmdtoday, &QPushButton::clicked, this, &FrmCal::cmdtoday_Click);
    connect(Command3d1, &QPushButton::clicked, this, &FrmCal::Command3d1_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmCal::cmdPrint_Click);
}

bool FrmCal::load() {
    Form_Load();
    // Installed only after the window has been filled and placed.
    CloseOnDeactivate::install(this);
    return true;
}

void FrmCal::Form_Load() {
    TeamState& s = m_ctx.state;
    setWindowState(Qt::WindowNoState);
    // Browsing and printing show the Print Schedule button below the grid.
    const bool tall = s.screenMode == TeamState::BrowseMode || s.screenMode == TeamState::PrintScheduleMode;
    const int client = px(tall ? TallClientHeightTwips : ClientHeightTwips);
    m_client->resize(px(ClientWidthTwips), client);
    // The frame is fixed at the client's size plus the border on both sides, so it cannot be
    // resized.
    setFixedSize(px(ClientWidthTwips) + 2 * frameWidth(), client + 2 * frameWidth());

    const QDate picked = s.pickedDate.date();
    const int index = CalendarMonth::indexOfDate(picked, m_ctx.clock.today());
    hscrDate->setEnabled(true);
    {
        // The fill runs below also when the bar already stands at that month.
        const QSignalBlocker quiet(hscrDate);
        hscrDate->setValue(index);
    }
    // Blocking the signal above makes this the only fill: a changed value would otherwise fill
    // once through hscrDate_Change and then again here.
    fillMonth(index);
    // With focus on the bar, the month keys work at once.
    hscrDate->setFocus();

    // Over the window that opened it.
    if (const QWidget* anchor = QApplication::activeWindow() ? QApplication::activeWindow() : parentWidget())
        move(anchor->frameGeometry().center() - rect().center());
}

// Only print mode is undone: screenMode goes back to the mode saved for printing. savedScreenMode
// is cleared on every close, so a later close cannot restore an old mode.
void FrmCal::closeEvent(QCloseEvent* event) {
    TeamState& s = m_ctx.state;
    if (s.screenMode == TeamState::PrintScheduleMode) s.screenMode = s.savedScreenMode;
    s.savedScreenMode = 0;
    event->accept();
}

bool FrmCal::eventFilter(QObject* watched, QEvent* event) {
    // The month keys as a scroll bar has always taken them: Left and Right a month back
    // and on, Page Up and Page Down a year back and on.
    if (watched == hscrDate && event->type() == QEvent::KeyPress) {
        // A value of 30 gives 29 on Left and 42 on Page Down. Any other key returns false and the
        // bar handles it itself; the month keys return true so the bar does not apply them a
        // second time.
        int step = 0;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
            step = -hscrDate->singleStep();
            break;
        case Qt::Key_Right:
            step = hscrDate->singleStep();
            break;
        case Qt::Key_PageUp:
            step = -hscrDate->pageStep();
            break;
        case Qt::Key_PageDown:
            step = hscrDate->pageStep();
            break;
        default:
            return false;
        }
        hscrDate->setValue(hscrDate->value() + step);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void FrmCal::keyPressEvent(QKeyEvent* event) {
    // Escape does exactly what Cancel does.
    if (event->key() == Qt::Key_Escape) {
        Command3d1_Click();
        return;
    }
    QFrame::keyPressEvent(event);
}

QString FrmCal::monthCaption() const {
    return panel3d2->text();
}

// ---------------------------------------------------------------------------------------
// The month

void FrmCal::hscrDate_Change(int value) {
    fillMonth(value);
}

// m_month is rebuilt from scratch, so a Today mark on the previous month is gone. The cells are
// coloured from the schedule entries before the caption and the cells are drawn.
void FrmCal::fillMonth(int index) {
    m_month = CalendarMonth(index);
    m_month.colour(m_ctx.state.scheduleRecords);
    panel3d2->setText(m_month.caption());
    showCells();
}

// The text colour is set in all three colour groups, so a disabled cell keeps the same text colour
// instead of the style's greyed one.
void FrmCal::showCells() {
    for (int c = 0; c < CalendarMonth::CellCount; ++c) {
        const CalendarMonth::Cell& cell = m_month.cell(c);
        QLabel* label = pnlday[c];
        label->setText(cell.caption());
        label->setEnabled(cell.enabled());
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, colourOf(CalendarMonth::rgbOf(cell.mark)));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::WindowText, colourOf(CalendarMonth::TextRgb));
        label->setPalette(pal);
    }
}

void FrmCal::cmdtoday_Click() {
    const QDate today = m_ctx.clock.today();
    m_todayDay = today.day();
    hscrDate->setEnabled(true);
    hscrDate->setValue(CalendarMonth::indexOfDate(today, today)); // fills when the month changes
    // The mark and the repaint run whether or not the month changed, and they must follow
    // setValue, because a fill replaces m_month.
    m_month.markToday(today);
    showCells();
}

// ---------------------------------------------------------------------------------------
// Picking a day

void FrmCal::pnlday_Click(int index) {
    // In print mode a day click does nothing; the day is not even stored.
    TeamState& s = m_ctx.state;
    const qint16 mode = s.screenMode;
    if (mode == TeamState::PrintScheduleMode) return;
    const QDate day = m_month.dateOfCell(index);
    // A cell without a valid date is ignored and the calendar stays open.
    if (!day.isValid()) return;
    // Every other pick stores the day, at midnight, before any target form is told about it.
    s.pickedDate = QDateTime(day, QTime(0, 0));

    if (mode == TeamState::BrowseMode) {
        // A negative row means there is no entry to show.
        const int row = CalendarMonth::browseRow(s.scheduleRecords, day);
        if (row < 0) return; // an empty schedule: the calendar stays open
        s.screenMode = TeamState::AfterBrowseMode;
        // Out of the way first: the Schedule Manager may ask about unsaved edits.
        hide();
        if (auto* schedule = qobject_cast<FrmSchedule*>(m_ctx.registry.find(WindowName::frmSchedule)))
            schedule->selectEntry(row);
        unload();
        return;
    }

    // When the target form is not open the lookup fails and nothing is written, but the calendar
    // still closes below.
    if (mode == TeamState::EntryDateMode) {
        if (auto* schedule = qobject_cast<FrmSchedule*>(m_ctx.registry.find(WindowName::frmSchedule)))
            schedule->setPickedDate(day);
    } else if (mode == TeamState::BirthDateMode) {
        if (auto* team = qobject_cast<FrmTeam*>(m_ctx.registry.find(WindowName::frmTeam))) {
            // English month names: the form the stored birth dates are read back in.
            team->setBirthDateCaption(QLocale(QLocale::English, QLocale::UnitedStates)
                                          .toString(day, QStringLiteral("MMMM dd, yyyy")));
            // The age is worked out from the picked birth date to today's clock date.
            team->setAgeCaption(QString::number(Ages::ageOn(day, m_ctx.clock.today())));
        }
    } else if (mode == TeamState::FilterDateMode) {
        // FilterDates is a plain interface, not a QObject, so qobject_cast cannot reach it;
        // dynamic_cast is used instead.
        auto* filter = dynamic_cast<FilterDates*>(m_ctx.registry.find(WindowName::frmFilter));
        if (filter &&
            (s.filterDateTarget == TeamState::FillFromDate || s.filterDateTarget == TeamState::FillToDate)) {
            // filterDateCode records which end was picked. filterDateTarget goes back to 0, so a
            // later pick writes no filter date until From or To sets a target again.
            if (s.filterDateTarget == TeamState::FillFromDate) {
                s.filterDateCode = TeamState::FromDatePicked;
                s.filterDateTarget = 0;
                filter->setFromDate(day);
            } else {
                s.filterDateCode = TeamState::ToDatePicked;
                s.filterDateTarget = 0;
                filter->setToDate(day);
            }
        }
    }
    // Reached in every mode except browse, even when no target form was found.
    unload();
}

void FrmCal::Command3d1_Click() {
    unload();
}

// Closed through the registry, not with close(), so the registry handles this form's closing.
void FrmCal::unload() {
    m_ctx.registry.closeForm(this);
}

// Prints the month exactly as it is held now, including any Today mark.
void FrmCal::cmdPrint_Click() {
    SchedulePrint::PrintMonth(m_ctx, m_month);
}
