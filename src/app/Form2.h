#pragma once

#include <QTimer>
#include <QWidget>

class ProgramContext;

// The splash: shows the product picture, runs the start-up loader 400 ms after it
// opens and hands over to the main window after 3 s at the latest.
class Form2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int LoaderDelayMs = 400;
    static constexpr int MainWindowDelayMs = 3000;

    explicit Form2(ProgramContext& ctx);

    QTimer* Timer1; // shows the main window and closes the splash
    QTimer* Timer2; // runs the start-up loader once

protected:
    void paintEvent(QPaintEvent*) override;

private slots:
    void Form2_Timer2_Timer();
    void Timer1_Timer();

private:
    void load();
    ProgramContext& m_ctx;
    QString m_caption; // under the picture: what the start is doing
    bool m_loading = false;
    bool m_closeWhenLoaded = false;
};
