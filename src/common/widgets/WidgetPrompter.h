/*
 * Implements Prompter with real Qt dialogs, fetching their parent widget from a provider on every
 * prompt so it follows whichever window is current.
 */
#pragma once

#include "common/seams/Prompter.h"

// The real dialogs: QMessageBox, QFileDialog, QPrintDialog.
class WidgetPrompter : public Prompter {
public:
    int message(const QString& text, int style = OkOnly, const QString& title = QString()) override;
    void beep() override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter,
                         const QString& defaultSuffix = QString()) override;
    bool choosePrinter(QPrinter& printer) override;
    void setDialogParent(ParentProvider provider) override { m_parent = std::move(provider); }

private:
    // With no provider set, or when the provider returns null, every dialog opens as a top-level
    // window.
    QWidget* parent() const { return m_parent ? m_parent() : nullptr; }
    ParentProvider m_parent;
};
