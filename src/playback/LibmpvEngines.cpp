/*
 * Implements the audio and video player interfaces on libmpv, each player owning an MpvLoader
 * around its own mpv instance. The loader follows each file through Empty, Loading, Loaded and
 * Failed, driven by the instance's fileLoaded and endFile signals. LibmpvMci::Open blocks until
 * the load succeeds or fails, while LibmpvWmp::setURL returns at once and playState reports the
 * load as it goes. Both players keep their own play mode, m_mode and m_stopped, beside mpv's pause
 * and eof-reached flags, and they stop by pausing mpv, so a file stays loaded until the next load
 * or Close.
 */
#include "playback/LibmpvEngines.h"

#include "base/MediaTime.h"
#include "platform/Logging.h"
#include "platform/Clock.h"

#include <mpv/client.h>

namespace {
// Appends extra after base: {vid,no} with {ao,null} gives both, base first.
MpvOptions With(MpvOptions base, const MpvOptions &extra)
{
    base.insert(base.end(), extra.begin(), extra.end());
    return base;
}
} // namespace

MpvLoader::MpvLoader(const MpvOptions &options, Clock &clock) : m_mpv(options), m_clock(clock)
{
    // Only a load in progress becomes Loaded, so a late signal cannot revive a file that was
    // unloaded or has failed.
    connect(&m_mpv, &MpvInstance::fileLoaded, this, [this] {
        if (m_state == Loading) m_state = Loaded;
    });
    // Ends for any reason other than an error are ignored here.
    connect(&m_mpv, &MpvInstance::endFile, this, [this](int reason, int error) {
        if (m_state != Loading) return;
        if (reason == MPV_END_FILE_REASON_ERROR) {
            m_state = Failed;
            m_error = MpvInstance::errorText(error);
            qCWarning(lcPlayback) << "the player could not play the file:" << m_error;
        }
    });
}

void MpvLoader::unload()
{
    if (m_state == Empty) return;
    // A new file loaded into a paused, seeked instance starts early by the audio buffer
    // unless the old one is unloaded first.
    m_mpv.command({MpvName::Stop});
    // Waits at most about 200 ms for mpv to report idle after the stop.
    for (int i = 0; i < 200 && !m_mpv.getFlag("idle-active"); ++i) m_clock.sleepMs(1);
    m_mpv.drainEvents(); // the old file's end must not count against the new one
    m_state = Empty;
}

void MpvLoader::startLoading(const QString &path)
{
    unload();
    m_error.clear();
    // ok() starts the instance on first use; if it cannot start, its startup error becomes the
    // load error.
    if (!m_mpv.ok()) {
        m_state = Failed;
        m_error = m_mpv.initError();
        return;
    }
    // The instance is paused before loadfile so the new file does not start playing on its own.
    m_mpv.setFlag(MpvName::Pause, true);
    const QByteArray file = path.toUtf8();
    const int rc = m_mpv.command({MpvName::LoadFile, file.constData()});
    m_state = rc < 0 ? Failed : Loading;
    if (rc < 0) m_error = MpvInstance::errorText(rc);
}

bool MpvLoader::waitLoaded(int rounds)
{
    // Each round drains mpv's events, which runs the handlers above, then lets the UI process
    // events and sleeps 10 ms; the default 1000 rounds wait ten seconds or more.
    for (int i = 0; i < rounds && m_state == Loading; ++i) {
        m_mpv.drainEvents();
        if (m_state != Loading) break;
        m_clock.processEvents();
        m_clock.sleepMs(10);
    }
    if (m_state == Loading) {
        m_state = Failed;
        m_error = QStringLiteral("timeout");
    }
    return m_state == Loaded;
}

LibmpvMci::LibmpvMci(Clock &clock, const MpvOptions &extraOptions)
    : m_loader(With({{"vid", "no"}, {"video", "no"}}, extraOptions), clock)
{
}

bool LibmpvMci::Open(const QString &path, QString *error)
{
    // The mode is NotReady while loading; error may be null.
    m_mode = mpNotReady;
    m_loader.startLoading(path);
    if (!m_loader.waitLoaded()) {
        if (error) *error = m_loader.error();
        return false;
    }
    m_mode = mpStopped;
    return true;
}

void LibmpvMci::Close()
{
    m_loader.unload();
    m_mode = mpNotReady;
}

TMPModes LibmpvMci::Mode()
{
    // The end of the file stops a playing player.
    if (m_mode == mpPlaying && mpv().getFlag(MpvName::EofReached)) {
        // keep-open leaves mpv at the end of the file. Pausing there and reporting Stopped is how
        // a finished file looks to callers, a side effect that Pause relies on.
        mpv().setFlag(MpvName::Pause, true);
        m_mode = mpStopped;
    }
    return m_mode;
}

int LibmpvMci::Position() { return m_loader.loaded() ? EngineSecondsToMs(mpv().position()) : 0; }

void LibmpvMci::SetPosition(int ms)
{
    if (!m_loader.loaded()) return;
    // Stops first, as the interface requires of a seek; seekExact then waits until mpv lands.
    if (m_mode == mpPlaying) Stop();
    mpv().seekExact(ms / 1000.0);
}

int LibmpvMci::Length() { return m_loader.loaded() ? EngineLengthToMs(mpv().getDouble(MpvName::Duration)) : 0; }

void LibmpvMci::Play()
{
    if (!m_loader.loaded()) return;
    // At the end of the file, goes back to the start or to the position held by the last exact
    // seek before unpausing.
    mpv().rewindAtEnd();
    mpv().setFlag(MpvName::Pause, false);
    m_mode = mpPlaying;
}

void LibmpvMci::Pause()
{
    // Mode() first turns a play that reached the end into Stopped, which is then left alone, as is
    // any mode other than playing or paused.
    const TMPModes mode = Mode();
    if (mode == mpPlaying) {
        mpv().setFlag(MpvName::Pause, true);
        m_mode = mpPaused;
    } else if (mode == mpPaused) {
        Play();
    }
}

void LibmpvMci::Stop()
{
    if (!m_loader.loaded()) return;
    // Only pauses: the position stays, unlike LibmpvWmp::stop.
    mpv().setFlag(MpvName::Pause, true);
    m_mode = mpStopped;
}

void LibmpvMci::SetSpeed(double speed) { mpv().setSpeed(speed); }

LibmpvWmp::LibmpvWmp(Clock &clock, bool withVideoOutput, const MpvOptions &extraOptions)
    // With a picture to draw, video stays off until the video window has its render context:
    // a file loaded before that would lose its video track for good.
    : m_loader(With(withVideoOutput ? MpvOptions{{"vo", "libmpv"}, {"vid", "no"}} : MpvOptions{{"vo", "null"}},
                    extraOptions),
               clock)
{
}

void LibmpvWmp::setURL(const QString &path)
{
    // Marked stopped so that, once loaded, the file reports wmppsStopped until play().
    m_stopped = true;
    m_loader.startLoading(path);
}

void LibmpvWmp::play()
{
    if (m_loader.loaded()) mpv().rewindAtEnd();
    mpv().setFlag(MpvName::Pause, false);
    m_stopped = false;
}

void LibmpvWmp::pause()
{
    mpv().setFlag(MpvName::Pause, true);
    // Cleared so that playState reads mpv's pause flag and reports paused rather than stopped.
    m_stopped = false;
}

void LibmpvWmp::stop()
{
    mpv().setFlag(MpvName::Pause, true);
    // Goes back to 0 only when a file is loaded; the stopped flag is set either way.
    if (m_loader.loaded()) mpv().seekExact(0);
    m_stopped = true;
}

void LibmpvWmp::setRate(double rate) { mpv().setSpeed(rate); }

int LibmpvWmp::playState()
{
    // Events are drained first so the loader's state reflects loads that finished since the last
    // call.
    mpv().drainEvents();
    if (m_loader.loading()) return wmppsTransitioning;
    // Both Empty and Failed give wmppsUndefined.
    if (!m_loader.loaded()) return wmppsUndefined;
    if (m_stopped || mpv().getFlag(MpvName::EofReached)) return wmppsStopped;
    return mpv().getFlag(MpvName::Pause) ? wmppsPaused : wmppsPlaying;
}

double LibmpvWmp::currentPosition() { return m_loader.loaded() ? mpv().position() : 0; }

void LibmpvWmp::setCurrentPosition(double seconds)
{
    if (m_loader.loaded()) mpv().seekExact(seconds);
}

double LibmpvWmp::duration() { return m_loader.loaded() ? mpv().getDouble(MpvName::Duration) : 0; }
