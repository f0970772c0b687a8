/*
 * A dialog lists the head coach, both assistants and every player as check boxes, each with its
 * email address held in a hidden label. It then hands the checked, usable addresses to the mail
 * program. load runs Form_Load, which adopts the active manager's mode; some modes attach the
 * generated HTML page and show a preview button. c1 and l1 are parallel lists whose slot 0 is a
 * hidden template, so row k holds the check box c1[k] and the address l1[k]. Sizes are given in
 * twips and turned into pixels by px with the font scale. The dialog asks the registry to close
 * itself once the compose step is done.
 */
#include "schedule/Email2.h"

#include "common/print/ReportPageFlow.h"
#include "common/text/MailAddress.h"
#include "common/text/Sentence.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "common/widgets/FormControls.h"
#include "shell/AppContext.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kAddressTitle = QStringLiteral("E-mail addresses");
const QString kTitle = QStringLiteral("email");
// Twips, turned into pixels by px.
constexpr int ButtonWidthTwips = 1500;
constexpr int ButtonHeightTwips = 375;
constexpr int MarginTwips = 120;
constexpr int RowWidthTwips = 2800;

// Starts the message in the mail program, with the page attached when there is one; when
// that fails, at once or after the desktop's wait, the user is told why.
void compose(AppContext& ctx, const QStringList& addresses, const QString& page) {
    const QString what = page.isEmpty()
                             ? QStringLiteral("The message could not be composed:\n")
                             : QStringLiteral("The message with the page\n%1\ncould not be composed:\n")
                                   .arg(QDir::toNativeSeparators(page));
    // The message text is captured by value. composeMail may call this later for a failure after
    // its wait, and it is called at once for a failure returned directly.
    const auto tell = [&prompter = ctx.prompter, what](const QString& failure) {
        prompter.message(what + asSentence(failure), Prompter::Exclamation, kTitle);
    };
    if (const Desktop::Result composed = ctx.desktop().composeMail(addresses, page, tell); !composed)
        tell(composed.failure);
}

} // namespace

Email2::Email2(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(WindowName::email2.text());
    setWindowTitle(kTitle);
    // Grown only as far as the font needs: a row holds one line of text.
    m_scale = std::max(1.0, (QFontMetrics(font()).height() + 5) / (RowHeightTwips / 15.0));
    m_height = px(ClientHeightTwips);

    auto* tmpl = new QCheckBox(this);
    tmpl->setObjectName(QStringLiteral("c1(0)"));
    // Placed one row height above the top, so the first real row, placed one row height below this
    // template, lands at y 0.
    tmpl->setGeometry(px(MarginTwips), -px(RowHeightTwips), px(RowWidthTwips), px(RowHeightTwips));
    tmpl->hide();
    // Slot 0 of c1 and l1 holds the templates, so every loop over the rows starts at 1.
    c1.append(tmpl);
    auto* tmplAddress = new QLabel(this);
    tmplAddress->setObjectName(QStringLiteral("l1(0)"));
    tmplAddress->hide();
    l1.append(tmplAddress);

    const auto button = [&](const char* name, const QString& caption) {
        return FormControls::button(QString::fromLatin1(name), caption, this);
    };
    Command1 = button("Command1", QStringLiteral("&Select All"));
    Command2 = button("Command2", QStringLiteral("&Deselect all"));
    cmdPrint = button("cmdPrint", composeCaption(1));
    // Enabled only once c1_Click sees a checked box.
    cmdPrint->setEnabled(false);
    // The preview button stays hidden unless Form_Load finds a mode that attaches a page.
    Command3 = button("Command3", QString());
    Command3->hide();
    layOutButtons();

    connect(Command1, &QPushButton::clicked, this, &Email2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Email2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Email2::Command3_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &Email2::cmdPrint_Click);
}

void Email2::layOutButtons() {
    // One column on the right, as wide as the longest caption needs.
    int w = px(ButtonWidthTwips);
    for (QPushButton* b : {Command1, Command2, cmdPrint, Command3})
        w = std::max(w, b->sizeHint().width());
    // The dialog is at least the client width, or wide enough for the margin, the rows, two
    // margins and the widest button.
    const int width = std::max(px(ClientWidthTwips), px(MarginTwips + RowWidthTwips + 2 * MarginTwips) + w);
    int row = 0;
    for (QPushButton* b : {Command1, Command2, cmdPrint, Command3})
        b->setGeometry(width - px(MarginTwips) - w, px(MarginTwips + row++ * (ButtonHeightTwips + 60)), w,
                       std::max(px(ButtonHeightTwips), b->sizeHint().height()));
    setFixedSize(width, m_height);
}

int Email2::px(int twips) const {
    // 15 twips make a pixel at the base scale, so 1500 twips at scale 1 is 100 pixels.
    return qRound(twips / 15.0 * m_scale);
}

QString Email2::composeCaption(int mode) {
    // Modes 2 and 4 name what is attached; every other mode gets the plain caption.
    if (mode == 2) return QStringLiteral("email Schedule");
    if (mode == 4) return QStringLiteral("email Stats");
    return QStringLiteral("&Compose email");
}

QString Email2::previewCaption(int mode) {
    if (mode == 2) return QStringLiteral("Preview Schedule");
    if (mode == 4) return QStringLiteral("Preview Stats");
    return QString();
}

bool Email2::load() {
    Form_Load();
    CloseOnDeactivate::install(this);
    return true;
}

void Email2::Form_Load() {
    const TeamState& s = m_ctx.state;
    // The mode decides the captions and whether cmdPrint_Click attaches the page.
    m_mode = s.activeManager;
    if (attachesPage()) {
        cmdPrint->setText(composeCaption(m_mode));
        Command3->setText(previewCaption(m_mode));
        Command3->show();
        layOutButtons();
    }

    // While this is 1, c1_Click returns without touching cmdPrint.
    LoadingRows = 1;
    const TeamInfoRecord& info = s.teamInfoRecords[0];
    const auto trimmed = [](const auto& field) { return RecordText::trimBlanks(field.text()); };
    addRow(trimmed(info.HeadCoach), trimmed(info.HeadCoachEmail));
    addRow(trimmed(info.AssistantCoach1), trimmed(info.AssistantCoach1Email));
    addRow(trimmed(info.AssistantCoach2), trimmed(info.AssistantCoach2Email));
    for (const PlayerRecord& p : s.playerRecords)
        addRow(trimmed(p.FirstName) + QStringLiteral("  ") + trimmed(p.LastName), trimmed(p.Email));
    LoadingRows = 0;

    // Rows top to bottom, then the buttons.
    QList<QWidget*> order(c1.begin() + 1, c1.end());
    // The tab order starts at the first real row, so the hidden template is left out.
    order << Command1 << Command2 << cmdPrint << Command3;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    const int rows = int(c1.size()) - 1;
    // Up to seven rows fit the default height. With 10 rows the client becomes 12 row heights,
    // less the window frame.
    if (rows > 7) {
        // Taller, so that every row shows: (rows + 2) row heights in all.
        const int frame = frameGeometry().height() - geometry().height();
        m_height = px((rows + 2) * RowHeightTwips) - std::max(0, frame);
        setFixedSize(width(), m_height);
    }
}

void Email2::addRow(const QString& name, const QString& address) {
    const int k = int(c1.size());
    auto* row = new QCheckBox(name, this);
    row->setObjectName(QStringLiteral("c1(%1)").arg(k));
    // Each row sits one row height below the last one added, starting from the template.
    const QRect above = c1.last()->geometry();
    row->setGeometry(above.x(), above.y() + px(RowHeightTwips), above.width(), px(RowHeightTwips));
    // A row without an address is disabled, so it cannot be checked and Select All passes it by.
    row->setEnabled(!address.isEmpty());
    row->show();
    connect(row, &QCheckBox::toggled, this, &Email2::c1_Click);
    c1.append(row);
    auto* label = new QLabel(address, this);
    label->setObjectName(QStringLiteral("l1(%1)").arg(k));
    // Plain text, so an address is never read as markup.
    label->setTextFormat(Qt::PlainText);
    // Never shown: cmdPrint_Click reads the address from it.
    label->hide();
    l1.append(label);
}

void Email2::c1_Click() {
    if (LoadingRows == 1) return;
    // The compose button is enabled while at least one real row is checked.
    const bool any = std::any_of(c1.begin() + 1, c1.end(), [](QCheckBox* c) { return c->isChecked(); });
    cmdPrint->setEnabled(any);
}

void Email2::Command1_Click() {
    for (int k = 1; k < c1.size(); ++k)
        if (c1[k]->isEnabled()) c1[k]->setChecked(true);
}

void Email2::Command2_Click() {
    for (int k = 1; k < c1.size(); ++k)
        if (c1[k]->isEnabled()) c1[k]->setChecked(false);
}

void Email2::Command3_Click() {
    // Its boxes hang on this dialog, which stays open under them, also the one of a
    // browser that fails after the desktop's wait.
    const auto own = m_ctx.ownDialogs(this);
    ReportPageFlow::openPage({m_ctx.prompter, m_ctx.desktop(), m_ctx.state, m_ctx.paths},
                             m_ctx.state.htmlPagePath, previewCaption(m_mode));
}

void Email2::cmdPrint_Click() {
    // While the mail program starts the user may turn to another window, which closes
    // this dialog: what follows the start must not need it.
    const QPointer<Email2> self(this);
    // A local reference, so the closing step does not go through the dialog's own member.
    AppContext& ctx = m_ctx;
    QStringList usable, refused;
    for (int k = 1; k < c1.size(); ++k) {
        const QString address = l1[k]->text().trimmed();
        if (!c1[k]->isChecked() || address.isEmpty()) continue;
        // Unusable addresses are listed with the row's name and left out; the usable ones are
        // still sent.
        if (MailAddress::isUsable(address))
            usable.append(address);
        else
            refused.append(c1[k]->text() + QStringLiteral(": ") + address);
    }
    if (!refused.isEmpty())
        m_ctx.prompter.message(QStringLiteral("These e-mail addresses cannot be used and are left out:\n\n") +
                                   refused.join(u'\n'),
                               Prompter::Exclamation, kAddressTitle);

    if (!usable.isEmpty()) {
        if (!attachesPage()) {
            compose(m_ctx, usable, QString());
        } else {
            const QString page = m_ctx.state.htmlPagePath;
            // The page can be gone since it was made; the user is told, and nothing is composed.
            if (!QFileInfo(page).isFile()) {
                m_ctx.prompter.message(
                    QStringLiteral("The page\n%1\nis not there any more, so it cannot be sent.")
                        .arg(QDir::toNativeSeparators(page)),
                    Prompter::Exclamation, kTitle);
            } else {
                compose(m_ctx, usable, page);
            }
        }
    }
    // Closes through the registry only if the dialog still exists.
    if (self) ctx.registry.closeForm(self);
}
