#include "core/ui/App.h"

#include "career/ui/CareerUi.h"
#include "core/FileLookup.h"
#include "core/Mode.h"
#include "core/Music.h"
#include "core/SaveFiles.h"
#include "core/Settings.h"
#include "core/audio/AudioSystem.h"
#include "core/gfx/PictureFile.h"
#include "presentation/ui/PresentationUi.h"
#include "racing/ui/RacingModes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <csignal>

namespace polka {

namespace {

// A sub-folder of the program folder, created when nothing of that name exists.
void EnsureFolder(const QString& programFolder, const QString& name) {
    if (!QFileInfo::exists(programFolder + name)) QDir(programFolder).mkdir(name);
}

}  // namespace

App::App(const AppOptions& options)
    : options_(options),
      rnd_(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch())) {}

App::~App() {
    sequencerStatus_.stop();
    frame_.reset();
    game_.reset();
    audio_.reset();
}

void App::StartProgram() {
    // A write past the file-size limit then fails like one on a full disk,
    // and the game says so instead of being killed mid-career.
    std::signal(SIGXFSZ, SIG_IGN);

    // The devices first: the frame window is the parent of every message box.
    AudioConfig audioConfig;
    if (!options_.soundFont.isEmpty()) audioConfig.soundFont = options_.soundFont;
    audio_ = CreateAudioSystem(audioConfig);
    game_ = std::make_unique<Game>(
        Devices{&rnd_, &audio_->Music(), &audio_->Sound(), nullptr, &clock_, nullptr});
    Game& game = *game_;

    QString folder = options_.programFolder;
    if (!folder.endsWith('/')) folder += '/';
    game.core.strPATH = folder;
    EnsureFolder(folder, QStringLiteral("Private"));
    EnsureFolder(folder, QStringLiteral("Vtr"));
    RemoveLeftoverSaveTemps(game);

    LoadMusicSetting(game);

    frame_ = std::make_unique<FrameWindow>(game);
    messages_ = std::make_unique<QtMessageBoxes>(frame_.get());
    game.dev.frame = frame_.get();
    game.dev.messages = messages_.get();
    const QImage icon = ReadPicture(folder + QStringLiteral("polkarina.xpm"));
    if (!icon.isNull()) frame_->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    InstallCareerUi(*frame_);
    InstallRacingModes(*frame_);
    InstallPresentationUi(*frame_);
    frame_->MenusChanged();
    frame_->show();
    frame_->PlaceOnScreen();

    // The sequencer's status notification drives the loop of every tune.
    sequencerStatus_.setInterval(1000);
    QObject::connect(&sequencerStatus_, &QTimer::timeout, [this] { OnSequencerStatus(*game_); });
    sequencerStatus_.start();

    FillSireTables(game.sires);
    LoadFirmFile(game);
    EndMode(game);
}

}  // namespace polka
