#pragma once

#include <QMdiArea>

// The main window's client area: light grey with the product picture behind the
// managers' windows.
class MdiWorkspace : public QMdiArea {
    Q_OBJECT
public:
    explicit MdiWorkspace(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
