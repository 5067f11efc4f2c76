/*
 * Routes every playback command and query to the engine the session selects: the external player
 * when the session is external, else the video or the audio player. The engines' play states are
 * brought onto the scale PlayState returns. Timer2 copies the position into TrackBar1 and tags the
 * change as SeekDisplay, so SeekFromTrackBar ignores it, while a left click tags SeekUser and
 * really seeks. Speed is applied lazily before playing or pausing, tracked per engine. Play
 * restarts the external player when it has gone.
 */
#include "playback/PlayerFacade.h"

#include "widgets/Controls.h"
#include "platform/Logging.h"
#include "base/MediaTime.h"
#include "base/SeekKind.h"
#include "playback/LoopState.h"
#include "playback/MediaSession.h"
#include "playback/Volume.h"
#include "platform/Clock.h"
#include "playback/Engines.h"
#include "playback/TMPCHC.h"
#include "widgets/SpeedBox.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>

PlayerFacade::PlayerFacade(const Controls &controls, MediaSession &session, LoopState &loop, Volume &volume,
                           Clock &clock, MciPlayer &mci, WmpPlayer &wmp)
    : m_c(controls), m_session(session), m_loop(loop), m_volume(volume), m_clock(clock), m_mci(mci), m_wmp(wmp)
{
    // This fires both for the timer's display updates and for user moves; the bar's tag tells
    // SeekFromTrackBar which one it is.
    connect(m_c.TrackBar1, &QSlider::valueChanged, this, [this] { SeekFromTrackBar(); });
    m_c.Timer2->onTimeout = [this] { RefreshPositionDisplay(); };
    m_c.TrackBar1->setMouseTracking(true);
    m_c.TrackBar1->setPageStep(0); // a click seeks to where it lands, never by a page
    m_c.TrackBar1->installEventFilter(this);
    // The labels are watched only so that a non-left click on them toggles play and pause.
    for (QLabel *l : {m_c.Label1, m_c.Label1t, m_c.Label11, m_c.Label5}) l->installEventFilter(this);
    for (MediaButtonBar *bar : {m_c.MediaPlayer1, m_c.MediaPlayer2})
        connect(bar, &MediaButtonBar::buttonClicked, this, &PlayerFacade::ButtonClick);
    connect(m_c.SpinSpeed, &QDoubleSpinBox::valueChanged, this, &PlayerFacade::SetSpeed);
    connect(this, &PlayerFacade::speedChanged, m_c.SpinSpeed, &QDoubleSpinBox::setValue);
}

// The timer's callback captures this, so it is cleared before the object goes away.
PlayerFacade::~PlayerFacade() { m_c.Timer2->onTimeout = nullptr; }

Engine PlayerFacade::ActiveEngine() const
{
    if (m_session.External) return Engine::Mpc;
    return m_session.VideoFlag ? Engine::Wmp : Engine::Mci;
}

bool PlayerFacade::externalGone() const
{
    const TMPCHC &mpc = *m_c.MPCHC;
    return !m_session.Opening && !m_session.CurrentMediaPath.isEmpty() && (!mpc.connected() || mpc.LoadState == 0);
}

int PlayerFacade::PlayState()
{
    switch (ActiveEngine()) {
    // A gone external player reads as stopped, so Play takes the path that starts it again.
    case Engine::Mpc: return externalGone() ? 1 : m_c.MPCHC->GetPlayState();
    case Engine::Wmp: {
        const int s = m_wmp.playState();
        // The player's stopped, paused and playing codes already equal 1, 2 and 3; anything else
        // becomes 0.
        return s >= wmppsStopped && s <= wmppsPlaying ? s : 0;
    }
    case Engine::Mci:
        switch (m_mci.Mode()) {
        case mpPlaying: return 3;
        case mpPaused: return 2;
        case mpStopped: return 1;
        default: return 0;
        }
    }
    return 0;
}

int PlayerFacade::PositionMs()
{
    switch (ActiveEngine()) {
    case Engine::Mpc: return EngineSecondsToMs(m_c.MPCHC->GetPosition());
    case Engine::Wmp: return EngineSecondsToMs(m_wmp.currentPosition());
    case Engine::Mci: return m_mci.Position();
    }
    return 0;
}

int PlayerFacade::LengthMs()
{
    switch (ActiveEngine()) {
    case Engine::Mpc: return EngineLengthToMs(m_c.MPCHC->DurationSec);
    case Engine::Wmp: return EngineLengthToMs(m_wmp.duration());
    case Engine::Mci: return m_mci.Length();
    }
    return 0;
}

void PlayerFacade::SetSpeed(double speed)
{
    // For example, 1.26 becomes 1.3 and 5 becomes 3.0. An unchanged result returns before
    // emitting, which ends the loop through the spin box's valueChanged.
    speed = std::round(std::clamp(speed, MinSpeed, MaxSpeed) * 10) / 10;
    if (speed == m_speed) return;
    m_speed = speed;
    applySpeed();
    emit speedChanged(speed);
}

void PlayerFacade::applySpeed()
{
    const Engine engine = ActiveEngine();
    // Each slot holds what that engine was last given, indexed in Engine order Mci, Wmp, Mpc. An
    // engine that was inactive when the speed changed therefore receives it on its next play or
    // pause.
    double &applied = m_applied[static_cast<int>(engine)];
    if (applied == m_speed) return;
    applied = m_speed;
    switch (engine) {
    case Engine::Mpc: m_c.MPCHC->SetSpeed(m_speed); break;
    case Engine::Wmp: m_wmp.setRate(m_speed); break;
    case Engine::Mci: m_mci.SetSpeed(m_speed); break;
    }
}

void PlayerFacade::Play()
{
    applySpeed();
    switch (ActiveEngine()) {
    case Engine::Mpc:
        if (externalGone()) playExternalAgain();
        else m_c.MPCHC->Play();
        break;
    case Engine::Wmp: m_wmp.play(); break;
    case Engine::Mci: m_mci.Play(); break;
    }
    emit playbackChanged();
}

void PlayerFacade::Pause()
{
    applySpeed(); // pausing a paused player plays it
    switch (ActiveEngine()) {
    case Engine::Mpc: m_c.MPCHC->Pause(); break;
    case Engine::Wmp: m_wmp.pause(); break;
    case Engine::Mci: m_mci.Pause(); break;
    }
    emit playbackChanged();
}

void PlayerFacade::Stop()
{
    switch (ActiveEngine()) {
    case Engine::Mpc: m_c.MPCHC->Stop(); break;
    case Engine::Wmp: m_wmp.stop(); break;
    case Engine::Mci: m_mci.Stop(); break;
    }
    emit playbackChanged();
}

void PlayerFacade::SetPositionMs(int ms)
{
    switch (ActiveEngine()) {
    case Engine::Mpc: m_c.MPCHC->SetPosition(ms / 1000.0); break;
    case Engine::Wmp: m_wmp.setCurrentPosition(ms / 1000.0); break;
    case Engine::Mci: m_mci.SetPosition(ms); break;
    }
    emit seeked();
    emit playbackChanged();
}

void PlayerFacade::RestartAutoPausePeriod()
{
    if (m_c.CheckBox1->isChecked()) m_c.TimerPeriod->start();
    else m_c.TimerPeriod->stop();
    m_c.TimerPause->stop();
}

void PlayerFacade::SeekFromTrackBar()
{
    const Controls &f = m_c;
    const int tag = f.TrackBar1->tag;
    // A user seek with the bookmark loop on and not paused refills the repeat count from UpDown6.
    if (tag == SeekUser && f.CheckBox8->isChecked() && !m_loop.LoopPaused)
        m_loop.BookmarkRepeatsLeft = f.UpDown6->position();
    // The change came from RefreshPositionDisplay, so no seek happens; the tag only goes back to
    // SeekUser for the next change.
    if (tag == SeekDisplay) {
        f.TrackBar1->tag = SeekUser;
        return;
    }
    RestartAutoPausePeriod();
    // The display refresh is held off during the seek so it cannot overwrite the bar's new value;
    // Timer2 restarts at the end.
    f.Timer2->stop();
    const int p = f.TrackBar1->value();
    f.Label1->setText(MediaTimeToStr(MsToMediaTime(p), TimePattern::Clock));
    f.Label11->setText(MediaTimeToStr(MsToMediaTime(p), TimePattern::Millis));
    // These paint at once, before the seek below, which can sleep.
    f.Label1->repaint();
    f.Label11->repaint();

    const int state = PlayState();
    switch (ActiveEngine()) {
    case Engine::Mpc:
        if (state == 3) {
            f.MPCHC->Pause();
            m_clock.sleepMs(20);
            f.MPCHC->SetPosition(p / 1000.0);
            m_clock.sleepMs(20);
            f.MPCHC->Play();
        } else if (state == 1 || state == 2) {
            f.MPCHC->SetPosition(p / 1000.0);
        }
        break;
    case Engine::Wmp:
        // A playing player is told to play again after the move; stopped or paused players only
        // move; state 0 does nothing.
        if (state == 3) {
            m_wmp.setCurrentPosition(p / 1000.0);
            m_wmp.play();
        } else if (state == 1 || state == 2) {
            m_wmp.setCurrentPosition(p / 1000.0);
        }
        break;
    case Engine::Mci:
        if (state == 3) {
            m_mci.SetPosition(p);
            m_mci.Play();
        } else if (state == 1 || state == 2) {
            m_mci.SetPosition(p);
        }
        break;
    }
    if (tag == SeekUser && f.CheckBox8->isChecked()) emit bookmarkLoopRestart();
    f.Timer2->start();
    emit seeked();
    emit playbackChanged();
}

void PlayerFacade::RefreshPositionDisplay()
{
    // Both catch blocks let the method reach the restart below, so one failing refresh never stops
    // the polling.
    m_c.Timer2->stop();
    try {
        m_volume.VolumeFollow();
        // The tag is set first so the valueChanged this triggers is taken as display, not as a
        // seek.
        m_c.TrackBar1->tag = SeekDisplay;
        m_c.TrackBar1->setValue(PositionMs());
    } catch (const std::exception &e) {
        // A failing refresh is skipped; the next one comes 100 ms later.
        qCWarning(lcPlayback) << "position refresh skipped:" << e.what();
    } catch (...) {
        qCWarning(lcPlayback) << "position refresh skipped: unknown exception";
    }
    m_c.Timer2->start();
    checkSoundOutput();
    emit playbackChanged(); // the player may have stopped by itself
}

void PlayerFacade::checkSoundOutput()
{
    const QString &path = m_session.CurrentMediaPath;
    // A file is reported at most once: m_silentTold holds the last file told about. Nothing is
    // reported while a file is still opening.
    if (path.isEmpty() || m_session.Opening || path == m_silentTold) return;
    bool silent = false;
    switch (ActiveEngine()) {
    case Engine::Mpc: silent = m_c.MPCHC->NoSoundOutput; break;
    case Engine::Wmp: silent = m_wmp.soundFellBack(); break;
    case Engine::Mci: silent = m_mci.SoundFellBack(); break;
    }
    if (!silent) return;
    m_silentTold = path;
    emit noSoundOutput();
}

void PlayerFacade::TogglePlayPause()
{
    applySpeed();
    const int state = PlayState();
    if (ActiveEngine() == Engine::Mci) {
        if (state == 3) {
            m_mci.Pause();
        } else if (state == 1 || state == 2) {
            // Continue from the position shown, not from wherever the player stopped.
            m_mci.SetPosition(m_c.TrackBar1->value());
            m_mci.Play();
        }
    } else if (state == 3) {
        // The other engines go through Pause and Play, so a gone external player is started again
        // here too.
        Pause();
    } else if (state == 1 || state == 2) {
        Play();
    }
    emit playbackChanged();
}

int PlayerFacade::ClickPosition(int x, int width, int minimum, int maximum)
{
    // Clicks within the ends snap to them. For example, with width 216 and range 0 to 10000: x=5
    // gives 0, x=107 gives 5000, and x=210 becomes 207, giving 10000.
    if (x < 12) x = 7;
    if (x > width - 14) x = width - 9;
    const double span = static_cast<double>(maximum) - minimum;
    return static_cast<int>(std::trunc(span * (x - 7) / (width - 16) + minimum));
}

QString PlayerFacade::PositionHint(int c, int current, bool tenths)
{
    // Rounds to the nearest 100 ms. For example, c=12345 with current=10000 gives 12300 and
    // t+2300.
    const auto tenth = [](int ms) { return static_cast<int>(std::lround(ms / 100.0) * 100); };
    int d = std::abs(c - current);
    const bool forward = c >= current;
    if (tenths) {
        c = tenth(c);
        d = tenth(d);
    }
    return u' ' + MsToTimeText(c) + QStringLiteral("   t") + (forward ? u'+' : u'-') + MsToTimeText(d);
}

bool PlayerFacade::eventFilter(QObject *watched, QEvent *event)
{
    TrackBar *bar = m_c.TrackBar1;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Any non-left press on a watched widget toggles playback and is consumed.
        if (mouse->button() != Qt::LeftButton) {
            TogglePlayPause();
            return true;
        }
        if (watched == bar) {
            const int x = static_cast<int>(mouse->position().x());
            bar->tag = SeekUser;
            // SeekUser is set before the value, so the valueChanged this causes seeks. The press
            // still reaches the slider, because the base filter is returned.
            bar->setValue(ClickPosition(x, bar->width(), bar->minimum(), bar->maximum()));
        }
    } else if (event->type() == QEvent::MouseMove && watched == bar) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int c =
            ClickPosition(static_cast<int>(mouse->position().x()), bar->width(), bar->minimum(), bar->maximum());
        // Tenths are shown only for the external player.
        const QString hint = PositionHint(c, bar->value(), ActiveEngine() == Engine::Mpc);
        bar->setToolTip(hint);
        QToolTip::showText(mouse->globalPosition().toPoint(), hint, bar);
    }
    return QObject::eventFilter(watched, event);
}

int PlayerFacade::stepMs() const { return m_c.UpDown1->position() * 1000; }

void PlayerFacade::StepForward()
{
    const int s = stepMs();
    const int cur = PositionMs();
    if (ActiveEngine() == Engine::Mci) {
        // The sum is widened so a large position plus the step cannot overflow. A step past the
        // end rewinds to 0 and stops.
        if (static_cast<std::int64_t>(cur) + s <= m_mci.Length()) {
            const bool wasPlaying = m_mci.Mode() == mpPlaying;
            m_mci.SetPosition(cur + s);
            if (wasPlaying) m_mci.Play();
        } else {
            m_mci.SetPosition(0);
            m_mci.Stop();
        }
        emit seeked(); // the other engines seek through SetPositionMs, which says so
    } else if (LengthMs() >= cur + s) {
        SetPositionMs(cur + s);
    } else {
        SetPositionMs(0);
        Stop();
    }
    emit playbackChanged();
}

void PlayerFacade::StepBack()
{
    const int s = stepMs();
    const int cur = PositionMs();
    if (ActiveEngine() == Engine::Mci) {
        // Stepping back past the start plays from 0.
        if (cur - s >= 0) {
            const bool wasPlaying = m_mci.Mode() == mpPlaying;
            m_mci.SetPosition(cur - s);
            if (wasPlaying) m_mci.Play();
        } else {
            m_mci.SetPosition(0);
            m_mci.Play();
        }
        emit seeked(); // the other engines seek through SetPositionMs, which says so
    } else if (cur - s >= 0) {
        SetPositionMs(cur - s);
    } else {
        SetPositionMs(0);
        Play();
    }
    emit playbackChanged();
}

void PlayerFacade::GoToEnd()
{
    switch (ActiveEngine()) {
    case Engine::Mpc:
        m_c.MPCHC->Pause();
        m_c.MPCHC->SetPosition(m_c.MPCHC->DurationSec);
        m_c.MPCHC->Pause();
        break;
    case Engine::Wmp:
        m_wmp.pause();
        m_wmp.setCurrentPosition(m_wmp.duration());
        m_wmp.pause();
        break;
    case Engine::Mci: m_mci.SetPosition(m_mci.Length()); break;
    }
    emit seeked();
    emit playbackChanged();
}

void PlayerFacade::GoToStart()
{
    switch (ActiveEngine()) {
    case Engine::Mpc:
        m_c.MPCHC->SetPosition(0);
        m_c.MPCHC->Stop();
        break;
    case Engine::Wmp:
        m_wmp.setCurrentPosition(0);
        m_wmp.stop();
        break;
    case Engine::Mci: m_mci.SetPosition(0); break;
    }
    emit seeked();
    emit playbackChanged();
}

// The external player was closed or has ended: start it again on the same file where it was.
void PlayerFacade::playExternalAgain()
{
    TMPCHC &mpc = *m_c.MPCHC;
    if (m_startingExternal) return; // the waits below let the user's keys run
    m_startingExternal = true;
    // The flag is cleared on every return below, including the early ones.
    const auto done = qScopeGuard([this] { m_startingExternal = false; });
    // Read before reopening, because the new player's connect report resets the position to 0.
    const double at = mpc.PositionSec;
    if (!QFileInfo(mpc.LoadedFile).isFile() || mpc.OpenInPlayer(mpc.LoadedFile) != 0) return;
    // Reports come through the event loop, so the waits process events.
    for (int i = 0; i < 2000 && mpc.LoadState == 1; ++i) {
        m_clock.sleepMs(10);
        m_clock.processEvents();
    }
    for (int i = 0; i < 2000 && mpc.DurationSec < 1 && mpc.LoadState != 0; ++i) {
        m_clock.sleepMs(10);
        m_clock.processEvents();
    }
    // A load state of 0 here means the start or load failed.
    if (mpc.LoadState == 0) {
        qCWarning(lcPlayback) << "the external player did not start again:" << mpc.StartFailure;
        return;
    }
    // A position of 0 is not sent, so playback starts from the beginning.
    if (at > 0) mpc.SetPosition(at);
    mpc.Play();
}

void PlayerFacade::ButtonClick(MediaButtonBar::Button button)
{
    // Stop alone leaves the auto-pause period running as it was.
    if (button != MediaButtonBar::Stop) RestartAutoPausePeriod();
    const Engine engine = ActiveEngine();
    const int state = PlayState();
    switch (button) {
    case MediaButtonBar::Play:
        // The audio player is always told. The other engines play only from stopped or paused, and
        // pause only while playing.
        if (engine == Engine::Mci || state == 1 || state == 2) Play();
        break;
    case MediaButtonBar::Pause:
        if (engine == Engine::Mci || state == 3) Pause();
        break;
    case MediaButtonBar::Stop: Stop(); break;
    case MediaButtonBar::Next: GoToEnd(); break;
    case MediaButtonBar::Prev: GoToStart(); break;
    case MediaButtonBar::Step: StepForward(); break;
    case MediaButtonBar::Back: StepBack(); break;
    case MediaButtonBar::ButtonCount: break;
    }
    // With the bookmark loop on, every button, Stop included, restarts the loop from the new
    // place.
    if (m_c.CheckBox8->isChecked()) emit bookmarkLoopRestart();
    if (button == MediaButtonBar::Play) m_c.TimerPlayNoRefrN->start();
}
