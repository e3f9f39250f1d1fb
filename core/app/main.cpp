// ポルカリーナ: the program's entry.
#include "core/audio/AudioSystem.h"
#include "core/ui/App.h"
#include "core/ui/Style.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Set before the App builds any window, so its windows draw in this style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    polka::InstallCaptionFont();

    polka::AppOptions options;
    // The folder holding the executable rather than the working directory, so the game finds its
    // files wherever it is started from.
    options.programFolder = QCoreApplication::applicationDirPath();
    options.soundFont = polka::kSoundFontPath;
    polka::App app(options);
    app.StartProgram();
    // Runs the event loop until the application quits; its result becomes the exit status.
    return application.exec();
}
