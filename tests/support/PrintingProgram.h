#pragma once

#include "ExpectedTexts.h"
#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/ProgramContext.h"

#include <QDateTime>

// The test's program with no team read, its printouts going to the recording surface, the
// dialogs scripted and the clock at 15 March 2026: what a printout test needs.
struct PrintingProgram : ProgramHarness {
    explicit PrintingProgram(TestProgram& p) : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        ctx->setPrintSurface(&surface);
    }

    // The printing failure message, as every printout shows it.
    void expectPrintFailure() {
        prompter.expect({.text = ExpectedTexts::PrintFailure,
                         .style = Prompter::OkOnly,
                         .title = ExpectedTexts::ProgramName,
                         .answer = Prompter::Ok,
                         .beep = false});
    }

    // What the dialogs of the next printout will see: its print dialog answered, and the
    // failure message when the printout is to fail.
    enum Outcome { Printed, Cancelled, Failed };
    void expectPrintout(Outcome outcome = Printed) {
        prompter.expectPrinter(outcome != Cancelled);
        if (outcome == Failed) expectPrintFailure();
    }

    // The recorded text at that place, or nullptr.
    const RecordingSurface::Text* textAt(double x, double y) const {
        for (const auto& t : surface.texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
};
