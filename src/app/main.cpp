#include "app/Form2.h"
#include "app/ProgramContext.h"
#include "app/SingleInstance.h"
#include "common/seams/Clock.h"
#include "common/text/Product.h"
#include "common/widgets/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(Product::Name);
    QApplication::setQuitOnLastWindowClosed(true);

    WidgetPrompter prompter;
    const AppPaths paths = AppPaths::standard();
    // Without its folders or its lock the program cannot keep a team: it says why.
    if (const QString why = paths.createFolders(); !why.isEmpty()) {
        prompter.message(why, Prompter::Critical);
        return 1;
    }
    SingleInstance instance(paths.programFolder);
    switch (instance.acquire()) {
    case SingleInstance::Outcome::Acquired:
        break;
    case SingleInstance::Outcome::AnotherCopy:
        return 0; // another copy of this user is running: end at once, without a window
    case SingleInstance::Outcome::Failed:
        prompter.message(instance.failure(), Prompter::Critical);
        return 1;
    }

    SystemClock clock;
    ProgramContext ctx(paths, clock, prompter);

    auto* splash = new Form2(ctx);
    ctx.registry.adopt(splash);
    splash->show();
    return app.exec();
}
