/*
 * Builds the whole program as one object that owns every window and behaviour, making each one
 * after the objects it is handed by reference and releasing them in the reverse order. The
 * constructor connects menus, buttons and check boxes to the behaviours with Qt connections, then
 * creates the speakers window last; that step loads the settings and, with them, the media file
 * open at the last exit. Many parts read the shared MediaSession and the table m_interfaces. The
 * table's first two entries point at the PendingParts object and the rest stay null until the real
 * part for that entry is made. The shutdown saves run once, guarded by m_saved, whether the
 * destructor or SaveAtAbruptEnd reaches them first.
 */
#include "app/Program.h"

#include "forms/FeatureControls.h"
#include "forms/TForm1.h"
#include "document/TFormOle.h"
#include "forms/HotKeyWindow.h"
#include "forms/PedalWindow.h"
#include "marks/TForm2.h"
#include "platform/ApplicationEvents.h"
#include "platform/SaveReports.h"
#include "platform/Clock.h"
#include "platform/WindowAccessibility.h"
#include "app/MediaOpener.h"
#include "app/MediaSettingsFile.h"
#include "app/SettingsFile.h"
#include "automation/FootPedals.h"
#include "platform/FootPedal.h"
#include "app/TextDocuments.h"
#include "automation/AutoPause.h"
#include "automation/HotKeys.h"
#include "automation/KeyCapture.h"
#include "automation/TextInjection.h"
#include "automation/MainTick.h"
#include "marks/ABInterval.h"
#include "marks/ABIntervalList.h"
#include "marks/BookmarkNavigator.h"
#include "marks/BookmarkWindow.h"
#include "marks/Timeline.h"
#include "marks/ClipboardComments.h"
#include "playback/MpcOption.h"
#include "playback/Mpris.h"
#include "playback/PlayerFacade.h"
#include "playback/TMPCHC.h"
#include "playback/TFormWMP.h"
#include "playback/Volume.h"
#include "windows/InfoWindows.h"
#include "windows/GoToPosition.h"
#include "windows/TForm3.h"
#include "windows/Speakers.h"
#include "windows/TForm5.h"
#include "widgets/PinButton.h"

#include <QStatusBar>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// m_pending is the argument when one is given, else a new default PendingParts. It must be
// declared before m_interfaces, whose initializer reads m_pending.get(), because members are
// initialized in declaration order.
Program::Program(Platform platform, QStringList arguments, std::unique_ptr<PendingParts> stand_in)
    : m_platform(platform), m_pending(stand_in ? std::move(stand_in) : std::make_unique<PendingParts>()),
      m_interfaces{m_pending.get(), m_pending.get(), nullptr, nullptr, nullptr, nullptr}
{
    ExposeWindowsAsWindows();
    m_form1 = std::make_unique<TForm1>(platform.clock);
    TForm1 &f = *m_form1;
    // Kept by reference: the member, which lives as long as the windows, not the argument.
    m_lifecycle = std::make_unique<MainLifecycle>(f, m_session, m_platform, std::move(arguments));
    m_lifecycle->FormCreate();
    // The volume comes first because the player facade is handed a reference to it, along with the
    // shared loop and session.
    m_volume = std::make_unique<Volume>(VolumeControls(f), m_platform);
    m_player = std::make_unique<PlayerFacade>(PlayerControls(f), m_session, m_loop, *m_volume, platform.clock,
                                              platform.mci, platform.wmp);
    m_mpris = std::make_unique<Mpris>(MprisControls(f), m_session, *m_player);
    m_mpcOption = std::make_unique<MpcOption>(MpcOptionControls(f), platform.messages);
    // created appends each window's objectName to m_creationOrder, so the list records when a
    // window was finished, not when it was allocated. TForm2, for example, is recorded only after
    // the opener is built, and TForm5 last, after its settings have loaded.
    created(&f);

    m_formWMP = std::make_unique<TFormWMP>(platform.clock, platform.videoSource, platform.videoDrawing);
    m_formWMP->setMainWindow(&f);
    created(m_formWMP.get());
    m_formOle = std::make_unique<TFormOle>();
    created(m_formOle.get());
    m_form2 = std::make_unique<TForm2>();
    m_form2->keepAbove(&f);
    m_injection = std::make_unique<TextInjection>(platform.clock, platform.desktop);
    m_reports = std::make_unique<SaveReports>(platform.messages);
    // Status reports from saves stay in the status line for 10000 ms, ten seconds.
    m_reports->showStatus = [&f](const QString &text) { f.StatusBar1->showMessage(text, 10000); };
    m_documents = std::make_unique<TextDocuments>(f, *m_formOle, m_session, m_lifecycle->NormalClose, platform.clock,
                                                  platform.messages, *m_reports, *m_injection);
    // The entry is filled as soon as the documents part exists, since the opener and the lifecycle
    // parts below take it from m_interfaces.
    m_interfaces.documents = m_documents.get();
    m_navigator = std::make_unique<BookmarkNavigator>(BookmarkControls(f), *m_form2, m_loop, *m_player,
                                                      platform.scrollLock, platform.sound, *m_injection);
    m_timeline = std::make_unique<Timeline>(TimelineControls(f), m_form2->StringGrid1, *m_player);
    m_interfaces.zoom = m_timeline.get();
    m_intervals = std::make_unique<ABIntervalList>(IntervalListControls(f), *m_interfaces.zoom,
                                                   platform.desktop.clipboard, platform.messages);
    m_interfaces.intervals = m_intervals.get();
    m_bookmarkWindow =
        std::make_unique<BookmarkWindow>(BookmarkWindow::Controls{f.TrackBar1, f.CheckBoxTrack, &f.MarkImages},
                                         *m_form2, *m_navigator, *m_player, *m_interfaces.zoom, platform.messages);
    m_clipboardComments = std::make_unique<ClipboardComments>(ClipboardCommentControls(f), m_form2->StringGrid1,
                                                              platform.desktop.clipboard, platform.messages);
    m_ab = std::make_unique<ABInterval>(ABIntervalControls(f), m_form2->StringGrid1, m_loop, *m_player, *m_navigator,
                                        *m_interfaces.intervals, *m_interfaces.zoom);
    m_tick = std::make_unique<MainTick>(MainTickControls(f), m_loop, *m_player, platform.clock, *m_form2, *m_navigator,
                                        *m_ab);
    m_mediaSettings = std::make_unique<MediaSettingsFile>(f, *m_form2, *m_navigator, *m_ab, *m_interfaces.intervals,
                                                          m_session, platform.messages, *m_reports, platform.clock);
    m_interfaces.mediaSettings = m_mediaSettings.get();
    // The opener is handed the navigator, zoom, media settings and documents, so it comes after
    // all four. Its constructor also connects every recent-file action of the main window.
    m_opener = std::make_unique<MediaOpener>(
        f, m_session, *m_player, platform.mci, platform.wmp, platform.clock, platform.messages,
        MediaOpener::Parts{*m_navigator, *m_interfaces.zoom, *m_interfaces.mediaSettings, *m_interfaces.documents,
                           *m_formWMP, *m_formOle});
    created(m_form2.get());
    m_form3 = std::make_unique<TForm3>();
    m_goTo = std::make_unique<GoToPosition>(GoToControls(f), *m_form3, *m_player);
    m_interfaces.goTo = m_goTo.get();
    created(m_form3.get());
    m_form4 = std::make_unique<TForm4>();
    created(m_form4.get());
    m_formHelp = std::make_unique<TFormHelp>();
    created(m_formHelp.get());
    m_formAbout = std::make_unique<TFormAbout>();
    created(m_formAbout.get());
    m_form5 = std::make_unique<TForm5>();
    m_speakers = std::make_unique<Speakers>(SpeakerControls(f), *m_form5, *m_injection);
    // The go-to window and the speakers are made after the media settings object, so that object
    // receives them here, afterwards.
    m_mediaSettings->setLateParts(*m_form3, *m_speakers);
    // wireKeyboard must run before wirePedals, which uses m_keyCapture. It must also run before
    // the lifecycle parts are gathered, because they take m_hotKeys.
    wireKeyboard();
    wirePedals();
    m_lifecycleParts.emplace(MainLifecycle::Parts{*m_opener, *m_navigator, *m_ab, *m_interfaces.intervals,
                                                  *m_interfaces.zoom, *m_hotKeys, *m_interfaces.documents, *m_formWMP,
                                                  *m_formOle, *m_form2, *m_form5});
    // The lifecycle keeps only a pointer into m_lifecycleParts. The destructor clears that pointer
    // before resetting any of the parts it names.
    m_lifecycle->setParts(&*m_lifecycleParts);
    m_appEvents = new ApplicationEvents(&f);
    m_lifecycle->connectApplicationEvents(*m_appEvents);
    wireMainWindow();
    wireText();
    // The settings file is made after the media settings, the opener and the option it drives. The
    // settings entry must be filled before TForm5Create reads it.
    m_settings = std::make_unique<SettingsFile>(SettingsFile::Windows{f, *m_formOle, *m_formWMP, *m_form5, *m_form2},
                                                *m_mediaSettings, *m_opener, *m_mpcOption, m_session, platform.messages,
                                                *m_reports, m_lifecycle->CommandLineNamesFile());
    m_interfaces.settings = m_settings.get();
    // TForm5Create goes through the settings and documents entries, so it needs every entry filled
    // above.
    TForm5Create();
    created(m_form5.get());
}

Program::~Program()
{
    // The shutdown saves run here only if SaveAtAbruptEnd has not already run them; TForm5Destroy
    // sets m_saved, so they never run twice.
    if (!m_saved) TForm5Destroy();
    m_lifecycle->setParts(nullptr);
    // Reverse order of creation: the speakers window goes first, the main window last; each
    // behaviour goes before what it was handed.
    m_hotKeys.reset();
    m_autoPause.reset();
    m_keyCapture.reset();
    m_speakers.reset();
    m_form5.reset();
    m_formAbout.reset();
    m_formHelp.reset();
    m_form4.reset();
    m_goTo.reset();
    m_form3.reset();
    m_settings.reset();
    m_opener.reset();
    m_mediaSettings.reset();
    m_tick.reset();
    m_ab.reset();
    m_bookmarkWindow.reset();
    m_intervals.reset();
    m_timeline.reset();
    m_clipboardComments.reset();
    m_navigator.reset();
    m_form2.reset();
    // The documents part is told its text window is going before the part is released and before
    // the text window itself is reset.
    m_documents->TextWindowDestroyed();
    m_documents.reset();
    m_injection.reset();
    m_formOle.reset();
    m_formWMP.reset();
    // FormDestroy runs after the video and text windows are gone but while the player, volume and
    // main window still exist.
    m_lifecycle->FormDestroy();
    m_mpcOption.reset();
    m_mpris.reset();
    m_player.reset();
    m_volume.reset();
    m_form1.reset();
}

// A window given no objectName adds an empty string to the list.
void Program::created(QObject *window) { m_creationOrder << window->objectName(); }

// Names each of the settings, media settings and go-to entries that still holds a PendingParts
// object. A null entry fails the dynamic_cast and is not listed.
QStringList Program::pendingInterfaces() const
{
    QStringList names;
    const auto check = [&](const auto *part, const char *name) {
        if (dynamic_cast<const PendingParts *>(part)) names << QLatin1String(name);
    };
    check(m_interfaces.settings, "ProgramSettings");
    check(m_interfaces.mediaSettings, "MediaSettings");
    check(m_interfaces.goTo, "GoToDialog");
    return names;
}

// The speakers window is created last; its creation loads the settings and with them the
// media file that was open at the last exit.
void Program::TForm5Create()
{
    TForm1 &f = *m_form1;
    m_session.VideoFlag = false;
    // Both timers stay stopped while the settings and their media file load, and restart before
    // the startup document loads.
    f.Timer1->stop();
    f.Timer2->stop();
    // With this flag, the open that the settings start saves nothing of a previous file, because
    // OpenMediaFile then treats the file being left as none. That open clears the flag once it has
    // released the previous engine.
    m_session.SkipPreviousSave = true;
    m_interfaces.settings->LoadFromSettingsINI();
    // The loaded after-text replaces the ":" the window is designed with.
    m_form5->Edit11->setText(m_speakers->SpeakerSuffix);
    f.Timer1->start();
    f.Timer2->start();
    m_interfaces.documents->LoadStartupDocument();
}

// The speakers window goes first at shutdown; its destruction pauses playback and saves the
// settings, the open file's settings and the documents.
void Program::TForm5Destroy()
{
    // m_saved is set before any save, so the destructor and SaveAtAbruptEnd do not repeat these
    // saves, even when one of them reports a failure.
    m_saved = true;
    TForm1 &f = *m_form1;
    f.Timer1->stop();
    f.Timer2->stop();
    // Playback is paused before the settings and the open file's settings are written.
    if (m_player->IsPlaying()) m_player->Pause();
    m_interfaces.settings->SaveToSettingsINI();
    // Without an open file there is nothing to keep (the file would be named ".ini").
    if (!m_session.CurrentMediaPath.isEmpty()) m_interfaces.mediaSettings->SaveToINIVideo(m_session.CurrentMediaPath);
    m_interfaces.documents->SaveShutdownDocuments();
}

// The session is ending: what would be lost if it ended now is written.
void Program::SaveNow()
{
    // The recovery copy of the documents is written first, whatever state the media file is in.
    m_documents->FlushRecovery();
    // This save is skipped during an open. OpenMediaFile sets CurrentMediaPath to the new file
    // before the engine opens it and before the old bookmarks are deleted, so saving then could
    // write what is still shown of the previous file under the new file's name.
    if (!m_session.CurrentMediaPath.isEmpty() && !m_session.Opening)
        m_interfaces.mediaSettings->SaveToINIVideo(m_session.CurrentMediaPath);
    m_interfaces.settings->SaveToSettingsINI();
}

// The program ends without its windows' close (the window system is gone): the saves of the
// normal end, without a message box, which nobody could see.
void Program::SaveAtAbruptEnd()
{
    if (m_saved) return;
    // With quiet set, the save reports show no message box during the saves below.
    m_reports->quiet = true;
    TForm5Destroy();
    m_documents->TextWindowDestroyed();
    m_form1->MPCHC.reset(); // the external player is not left on the screen
}

// System-wide keys, typing into the text window and the text window's handling.
void Program::wireKeyboard()
{
    TForm1 &f = *m_form1;
    const Desktop desktop = m_platform.desktop;
    m_keyCapture = std::make_unique<KeyCapture>(KeyCaptureControls(f), m_lifecycle->AppMinimized, m_form2->StringGrid1,
                                                *m_navigator, *m_player, m_platform.clock, desktop, *m_injection);
    m_keyCapture->setVideoWindow(m_formWMP.get());
    m_autoPause = std::make_unique<AutoPause>(AutoPauseControls(f), *m_player, *m_keyCapture, *m_injection, *m_formWMP);
    // The copy is taken before the hot key window is made and loads its choices, so it holds the
    // table as it stood before any saved choice was applied.
    const HotKeyTable defaults = f.hotKeys;
    m_hotKeys = std::make_unique<HotKeys>(HotKeyControls(f), m_lifecycle->AppMinimized, *m_player, desktop.hotKeys,
                                          *m_keyCapture, *m_navigator, *m_ab, *m_speakers, *m_interfaces.goTo);
    m_hotKeyWindow = std::make_unique<HotKeyWindow>(f.hotKeys, defaults, *m_hotKeys);
    m_hotKeyWindow->LoadChoices();
    // Refused hot keys are reported before the pedals are set up, so a pedal problem is appended
    // after them.
    m_hotKeyWindow->ReportRefused(*f.StatusBar1);
    QObject::connect(f.NHotKeys, &QAction::triggered, m_hotKeyWindow.get(), [w = m_hotKeyWindow.get()] {
        w->show();
        w->raise();
        w->activateWindow();
    });
}

// The foot pedal, opened and set in the pedal window. A pedal that cannot be read is said
// once, in the status line (after the hot keys the desktop refused), with the way to allow it.
void Program::wirePedals()
{
    TForm1 &f = *m_form1;
    m_pedal = std::make_unique<FootPedal>();
    m_pedals = std::make_unique<FootPedals>(*m_pedal, *m_player, *m_keyCapture, *m_navigator);
    m_pedalWindow = std::make_unique<PedalWindow>(*m_pedals, *m_pedal);
    m_pedalWindow->LoadChoices();
    QObject::connect(f.NPedals, &QAction::triggered, m_pedalWindow.get(), [w = m_pedalWindow.get()] {
        w->show();
        w->raise();
        w->activateWindow();
    });
    // OpenDevice returns an empty string when the pedal opened. Otherwise its text is added after
    // the current message, two spaces apart: a message "A" and a problem "B" give "A  B".
    const QString problem = m_pedalWindow->OpenDevice();
    if (problem.isEmpty()) return;
    const QString before = f.StatusBar1->currentMessage();
    f.StatusBar1->showMessage(before.isEmpty() ? problem : before + QStringLiteral("  ") + problem);
}

// The text menu, the text window's commands and the external-document mode.
void Program::wireText()
{
    TForm1 *f = m_form1.get();
    TextDocuments *docs = m_documents.get();
    // Each connection uses the main window as its context, so it ends when that window is
    // destroyed.
    const auto on = [f](QAction *action, auto handler) { QObject::connect(action, &QAction::triggered, f, handler); };
    on(f->N8, [docs] { docs->N8Click(); });
    on(f->N9, [docs] { docs->N9Click(); });
    on(f->MSWORD1, [docs] { docs->MSWORD1Click(); });
    on(f->N3, [docs] { docs->N3Click(); });
    on(f->N21, [docs] { docs->N21Click(); });
    on(f->NWord, [docs] { docs->NWordClick(); });
    on(f->NExportOdt, [docs] { docs->ExportText(true); });
    on(f->NExportTxt, [docs] { docs->ExportText(false); });
    // The toolbar button runs the same command as the N21 menu item.
    QObject::connect(f->SpeedButton7, &QToolButton::clicked, f, [docs] { docs->N21Click(); });
}

void Program::wireMainWindow()
{
    TForm1 *f = m_form1.get();
    MainLifecycle *life = m_lifecycle.get();
    QObject::connect(f, &TForm1::shown, f, [life] { life->FormShow(); });
    QObject::connect(f, &TForm1::closeQuery, f, [this, f, life] {
        life->FormCloseQuery();
        // Queued: a close during start-up comes before the event loop runs.
        QMetaObject::invokeMethod(
            f, [this] { endEventLoop(); }, Qt::QueuedConnection);
    });
    QObject::connect(f, &TForm1::filesDropped, f, [life](const QStringList &paths) { life->FilesDropped(paths); });

    // A check box's handler runs whenever its state changes, by the user or by code.
    BookmarkNavigator *navigator = m_navigator.get();
    ABInterval *ab = m_ab.get();
    IntervalList *intervals = m_interfaces.intervals;
    TimelineZoom *zoom = m_interfaces.zoom;
    QObject::connect(f->CheckBox7, &QCheckBox::toggled, f, [ab] { ab->CheckBox7Click(); });
    QObject::connect(f->CheckBox8, &QCheckBox::toggled, f, [navigator] { navigator->CheckBox8Click(); });
    QObject::connect(f->CheckBox16, &QCheckBox::toggled, f, [intervals] { intervals->CheckBox16Click(); });
    QObject::connect(f->CheckBoxTrack, &QCheckBox::toggled, f, [zoom] { zoom->CheckBoxTrackClick(); });
    // A seek by the user or a button of the player takes the loop's bookmarks from there.
    QObject::connect(m_player.get(), &PlayerFacade::bookmarkLoopRestart, f,
                     [navigator] { navigator->CheckBox8Click(); });
    // The strip passes the pressed mark's slot and the mouse button through to the navigator.
    QObject::connect(f->Panel3, &MarkStrip::markPressed, f,
                     [navigator](int slot, Qt::MouseButton button) { navigator->ImageZkMouseDown(slot, button); });

    // Unpinning the main window unpins the other windows that are shown pinned.
    const std::array<PinButton *, 4> others{m_form2->JvCaptionButton1, m_form5->JvCaptionButton1,
                                            m_formWMP->JvCaptionButton1, m_formOle->JvCaptionButton1};
    // This runs before the main window's pin is released. Only pins whose window is visible and
    // which are checked are unchecked; the others are left as they are.
    f->JvCaptionButton1->beforeRelease = [others] {
        for (PinButton *pin : others)
            if (pin->window()->isVisible() && pin->isChecked()) pin->setChecked(false);
    };
    // The timer stops itself, so it acts once per start. The width then grows by one pixel and
    // shrinks back, leaving the size unchanged but sending the window through two resizes.
    f->TimerJvCaptionButton->onTimeout = [f] {
        f->TimerJvCaptionButton->stop();
        f->resize(f->width() + 1, f->height());
        f->resize(f->width() - 1, f->height());
    };

    BookmarkWindow *bookmarkWindow = m_bookmarkWindow.get();
    QObject::connect(f->N12, &QAction::triggered, f, [bookmarkWindow] { bookmarkWindow->N12Click(); });
    // Both buttons open the bookmark window, as the N12 menu item does.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{f->SpeedButton2, f->BitBtn2})
        QObject::connect(b, &QAbstractButton::clicked, f, [bookmarkWindow] { bookmarkWindow->N12Click(); });
    QObject::connect(f->N5, &QAction::triggered, f, &QWidget::close);
    QObject::connect(f->N19, &QAction::triggered, m_formHelp.get(), &QWidget::show);
    QObject::connect(f->N17, &QAction::triggered, m_formAbout.get(), &QWidget::show);
    QObject::connect(m_formAbout->donateButton, &QPushButton::clicked, m_form4.get(), &QWidget::show);
    MediaOpener *opener = m_opener.get();
    QObject::connect(f->Button1, &QPushButton::clicked, f, [opener] { opener->OpenMediaFile(); });
    QObject::connect(f->MP31, &QAction::triggered, f, [opener] { opener->OpenMediaFile(); });
    // The message has no timeout, so it stays until another message replaces it.
    QObject::connect(m_player.get(), &PlayerFacade::noSoundOutput, f, [f] {
        f->StatusBar1->showMessage(
            QStringLiteral("Нет вывода звука: запись играет без звука. Проверьте звуковой сервер или устройство."));
    });
    // After the option's own check of the player's path, which may turn it off again.
    QObject::connect(f->NMPC, &QAction::triggered, f, [opener] { opener->FollowEngineOption(); });

    // With the external player, "V" and "Видео поверх текста" address its own window.
    TFormWMP *video = m_formWMP.get();
    // Without the external player, the built-in video window is shown according to whether the
    // current file plays as video.
    const auto showVideo = [this, f, video] {
        if (!f->NMPC->isChecked()) video->ShowVideoWindow(m_session.VideoFlag, m_platform.messages);
        else m_keyCapture->ShowExternalPlayerWindow();
    };
    QObject::connect(f->SpeedButton8, &QToolButton::clicked, f, showVideo);
    QObject::connect(f->N24, &QAction::triggered, f, showVideo);
    QObject::connect(f->CheckBox11, &QCheckBox::toggled, f, [this, f, video](bool on) {
        if (!f->NMPC->isChecked()) {
            video->VideoOnTop(on);
            return;
        }
        // An empty WindowId means the external player's window is not known; the check box then
        // changes nothing.
        const WindowId player = m_keyCapture->playerWindow();
        if (!player) return;
        m_platform.desktop.windows.setTopmost(player, on);
        // Turned on, the player's window is made topmost and restored. Turned off, the main window
        // is raised and activated so it comes back in front.
        if (on) {
            m_platform.desktop.windows.restore(player);
        } else {
            f->raise();
            f->activateWindow();
        }
    });
}
