#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the real message boxes of a test: each box that comes up is left open for
// `holdMs` (so that timers can fire under it) and then answered with its default button.
// A test may instead act when a box comes up (`whenUp`) and have it answered as soon as
// `answerWhen` holds, `holdMs` then being the most it waits. It notes every box's text
// and whether the window it hangs on was still there when it was answered.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(int holdMs) : m_holdMs(holdMs) {
        m_poll.setInterval(25);
        connect(&m_poll, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_poll.start();
    }

    QStringList texts;                // every box answered, in order
    QStringList orphans;              // boxes whose parent went away while they were up
    std::function<void()> whenUp;     // run once as each box comes up
    std::function<bool()> answerWhen; // a box is answered once this holds

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box != m_box) {
            m_box = box;
            m_parent = box->parentWidget();
            m_hadParent = m_parent != nullptr;
            m_since.start();
            if (whenUp) whenUp();
            return;
        }
        const bool ready = answerWhen && answerWhen();
        if (!ready && m_since.elapsed() < m_holdMs) return;
        texts.append(box->text());
        if (m_hadParent && !m_parent) orphans.append(box->text());
        QAbstractButton* answer = box->defaultButton();
        if (!answer && !box->buttons().isEmpty()) answer = box->buttons().front();
        m_box = nullptr;
        if (answer) answer->click();
    }

    int m_holdMs;
    QTimer m_poll;
    QPointer<QMessageBox> m_box;
    QPointer<QWidget> m_parent;
    bool m_hadParent = false;
    QElapsedTimer m_since;
};
