/*
 * Shows one saved graph picture in a dialog, scaled down to fit the primary screen and centred
 * above two buttons placed from the bottom right. The constructor gives the window a fixed minimum
 * size. showPicture reads the file, resizes the window around the picture and brings it to the
 * front, and returns false without changing anything when the file does not read as an image.
 */
#include "graphs/FrmImage.h"

#include "common/widgets/BusyCursor.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "common/widgets/FormControls.h"
#include "shell/AppContext.h"
#include "shell/Help.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int Margin = 10;
constexpr int MinimumWidth = 360;
constexpr int MinimumPictureHeight = 240;

} // namespace

FrmImage::FrmImage(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(WindowName::frmimage.text());
    setWindowTitle(QStringLiteral("Graph Image"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Command2 = FormControls::button(QStringLiteral("Command2"), QStringLiteral("Select Graph"), this);
    Command1 = FormControls::button(QStringLiteral("Command1"), QStringLiteral("Ok"), this);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FrmImage::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmImage::Command2_Click);
    // Looking at one graph after another: "Select Graph" is where the window starts.
    Command2->setFocus();
    // The empty window is 360 wide and 240 + 30 + one button height tall: room for the minimum
    // picture, three margins and the button row.
    setFixedSize(MinimumWidth, MinimumPictureHeight + 3 * Margin + Command1->sizeHint().height());
}

bool FrmImage::load() {
    CloseOnDeactivate::install(this);
    return true;
}

bool FrmImage::showPicture(const QString& path) {
    QImage picture;
    {
        const BusyCursor busy;
        picture = QImageReader(path).read();
    }
    if (picture.isNull()) return false;
    QPixmap pixmap = QPixmap::fromImage(picture);
    // A picture larger than the screen is shown smaller, whole.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The room left is the available size less 40 pixels across and 120 down, so a 1920 by
        // 1040 area allows 1880 by 920.
        const QSize room = screen->availableSize() - QSize(4 * Margin, 12 * Margin);
        // Only a picture too large for the room is scaled, keeping its aspect ratio, and it is
        // never enlarged.
        if (pixmap.width() > room.width() || pixmap.height() > room.height())
            pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    setWindowTitle(path);
    Image1->setPixmap(pixmap);
    Image1->resize(pixmap.size());

    const int buttonHeight = Command1->sizeHint().height();
    const int buttonWidth = std::max(Command2->sizeHint().width(), 110);
    const int w = std::max(MinimumWidth, pixmap.width() + 2 * Margin);
    const int pictureHeight = std::max(MinimumPictureHeight, pixmap.height());
    setFixedSize(w, pictureHeight + 3 * Margin + buttonHeight);
    // A picture shorter than 240 pixels is centred in that height: one 100 high goes to 10 + (240
    // - 100) / 2 = 80.
    Image1->move((width() - Image1->width()) / 2, Margin + (pictureHeight - pixmap.height()) / 2);
    const int y = height() - Margin - buttonHeight;
    Command1->setGeometry(width() - Margin - buttonWidth, y, buttonWidth, buttonHeight);
    // Command2 sits one margin to the left of Command1, both buttons having the same width of at
    // least 110 pixels.
    Command2->setGeometry(width() - 2 * (Margin + buttonWidth), y, buttonWidth, buttonHeight);

    // Raising and activating the window brings a viewer that is already open to the front when
    // another picture is chosen.
    show();
    raise();
    activateWindow();
    return true;
}

void FrmImage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        m_ctx.showHelp(HelpContext::Graphs);
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmImage::Command1_Click() {
    m_ctx.registry.closeForm(this);
}

void FrmImage::Command2_Click() {
    m_ctx.registry.show(WindowName::ViewGraphFile);
}
