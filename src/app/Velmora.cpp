/*
 * Builds the About dialog by hand at fixed pixel geometry: a grey window with the product picture,
 * the read-only legal notice, a two-tone separator and an OK button. load runs Form_Load and then
 * installs CloseOnDeactivate on the dialog. OK re-enables the main window through the context
 * before closing, while Escape and the close button go straight to close(), whose event is always
 * accepted.
 */
#include "app/Velmora.h"

#include "app/ProductPicture.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "shell/AppContext.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

const QString Velmora::LegalNotice =
    QStringLiteral("Notice: this program is protected by law and by international treaties. Copying or "
                   "passing on the program, or any part of it, without permission can lead to serious civil "
                   "and criminal penalties.\n");

namespace {

const QColor Grey(192, 192, 192);

// A one-pixel-high frame filled with a solid window colour; two stacked at y 326 and 327, dark
// grey over light grey, draw an etched line.
QFrame* separator(QWidget* parent, const QString& name, const QColor& colour, const QRect& geometry) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    line->setGeometry(geometry);
    return line;
}

} // namespace

Velmora::Velmora(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(WindowName::Velmora.text());
    setWindowTitle(QStringLiteral("About Puckbook"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Grey);
    setPalette(pal);
    setFixedSize(460, 376);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 6, 443, 237);
    // The label's geometry is set first, so the picture is made at its 443 by 237 size.
    Image1->setPixmap(ProductPicture::pixmap(Image1->size()));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setPlainText(LegalNotice);
    QPalette textPal = Text1->palette();
    textPal.setColor(QPalette::Base, Grey);
    textPal.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(textPal);
    Text1->setGeometry(16, 252, 436, 70);

    Line1 = separator(this, QStringLiteral("Line1"), QColor(128, 128, 128), QRect(20, 326, 428, 1));
    Line2 = separator(this, QStringLiteral("Line2"), QColor(224, 224, 224), QRect(20, 327, 428, 1));

    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(364, 336, 88, 30);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Velmora::Command1_Click);
}

bool Velmora::load() {
    Form_Load();
    CloseOnDeactivate::install(this);
    return true;
}

void Velmora::Form_Load() {
    setWindowState(Qt::WindowNoState);
    // A little left of centre, as the box has always shown it.
    Image1->move(int((width() - Image1->width()) / 2.5), Image1->y());
}

void Velmora::Command1_Click() {
    // Only this path re-enables the main window; Escape and the close button close without it.
    m_ctx.setMainWindowEnabled(true);
    close();
}

// Routed to close() so that Escape passes through closeEvent like the window's close button.
void Velmora::reject() {
    close();
}

// Closing is always allowed; QDialog's own handling would route it through reject().
void Velmora::closeEvent(QCloseEvent* event) {
    event->accept();
}
