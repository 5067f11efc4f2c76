// The test doubles of the in-process players and the players on libmpv (no sound output, no
// picture) through the same cases, so that a double that no longer behaves like the real
// player fails here. The real player works in the background: every case waits with WaitFor,
// which the doubles satisfy at once. Both run on the real clock.
#include "QtPrinters.h"
#include "TestMedia.h"
#include "TestWait.h"
#include "doubles/FakeEngines.h"

#include "platform/QtClock.h"
#include "playback/LibmpvEngines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Recordings of three seconds, made once for all cases.
struct Samples {
    // Every path is built inside the temporary directory. A recording that could not be made comes
    // back empty, and SetUp turns that into a failed assertion before any case runs.
    Samples()
    {
        wav = MakeTestRecording(dir.path(), QStringLiteral("tone.wav"), 3.0);
        mp3 = MakeTestRecording(dir.path(), QStringLiteral("tone.mp3"), 3.0);
        // The text file carries a .wav name, so the players must reject it by its content, not its
        // extension.
        corrupt = dir.filePath(QStringLiteral("notes.wav"));
        QFile f(corrupt);
        if (f.open(QIODevice::WriteOnly)) f.write("This is a text file, not a recording.\n");
        // This path is never written, so it names a file that does not exist in the fresh
        // directory.
        missing = dir.filePath(QStringLiteral("missing.wav"));
    }
    // QTemporaryDir removes the folder and the recordings when it is destroyed. With the static in
    // TheSamples, that happens at program exit.
    QTemporaryDir dir;
    QString wav, mp3, corrupt, missing;
};

const Samples &TheSamples()
{
    // A function-local static is built on the first call only, so both kinds and every case share
    // one set of recordings. C++ makes that first initialization thread-safe.
    static const Samples samples;
    return samples;
}

void Wait(int ms)
{
    // The condition never holds, so this returns only when WaitFor's time of ms runs out. It lets
    // the real player's background work settle before a reading.
    WaitFor([] { return false; }, ms);
}

// The doubles cannot read a file: they are told what the recordings hold, as the unit tests
// tell them. A missing file needs no telling.
struct Fakes {
    static constexpr const char *name = "Fake";
    Fakes()
    {
        const Samples &s = TheSamples();
        // The casts give both doubles one pointer type, so a single initializer list can walk
        // them.
        for (FakeMedia *media : {static_cast<FakeMedia *>(&mci), static_cast<FakeMedia *>(&wmp)}) {
            // Both files get 3000 ms, the length of the three-second recordings. The libmpv
            // players measure the MP3 themselves, and some cases allow a small difference for
            // that.
            media->lengths[s.wav] = media->lengths[s.mp3] = 3000;
            // broken maps a path to the error text the double reports when it is opened.
            media->broken[s.corrupt] = QStringLiteral("unrecognized file format");
        }
    }
    QtClock clock;
    // Members are built in declaration order, so clock exists before mci and wmp take it. Moving
    // clock below them would hand them an unconstructed clock.
    FakeMci mci{clock};
    FakeWmp wmp{clock};
};

struct Libmpv {
    static constexpr const char *name = "Libmpv";
    QtClock clock;
    // The option pair selects mpv's null audio output, so the cases run without a sound device.
    LibmpvMci mci{clock, {{"ao", "null"}}};
    LibmpvWmp wmp{clock, false, {{"ao", "null"}}};
};

struct KindName {
    // googletest calls this to name each typed case, so reports read Fake or Libmpv instead of an
    // index. The int index is ignored.
    template <class T> static std::string GetName(int) { return T::name; }
};

using Kinds = ::testing::Types<Fakes, Libmpv>;

template <class Players> class PlayerContract : public ::testing::Test {
protected:
    // An empty path means the recording tool failed, so the case stops here instead of failing
    // confusingly later.
    void SetUp() override { ASSERT_FALSE(s.wav.isEmpty() || s.mp3.isEmpty()) << "ffmpeg failed"; }
    const Samples &s = TheSamples();
    Players players;
    // The references have the shared player types, so every case uses only the interface the
    // double and the real player both offer.
    MciPlayer &mci = players.mci;
    WmpPlayer &wmp = players.wmp;
};

// The two empty subclasses give the MCI and WMP cases separate suite names over the same fixture.
template <class Players> class MciPlayerContract : public PlayerContract<Players> {
};
template <class Players> class WmpPlayerContract : public PlayerContract<Players> {
};
TYPED_TEST_SUITE(MciPlayerContract, Kinds, KindName);
TYPED_TEST_SUITE(WmpPlayerContract, Kinds, KindName);

} // namespace

TYPED_TEST(MciPlayerContract, ModesThroughOpenPlayPauseAndStop)
{
    MciPlayer &mci = this->mci;
    // Before any Open, the player is not ready and reports zero length and position.
    EXPECT_EQ(mci.Mode(), mpNotReady);
    EXPECT_EQ(mci.Length(), 0);
    EXPECT_EQ(mci.Position(), 0);

    QString error;
    ASSERT_TRUE(mci.Open(this->s.wav, &error)) << error.toStdString();
    EXPECT_EQ(mci.Mode(), mpStopped);
    EXPECT_EQ(mci.Length(), 3000);
    EXPECT_EQ(mci.Position(), 0);
    mci.Pause(); // a stopped player does not start
    EXPECT_EQ(mci.Mode(), mpStopped);

    mci.Play();
    EXPECT_EQ(mci.Mode(), mpPlaying);
    // The real position moves in the background, so the case waits until it passes 200 ms rather
    // than reading it at once.
    ASSERT_TRUE(WaitFor([&] { return mci.Position() > 200; }));
    mci.Pause();
    EXPECT_EQ(mci.Mode(), mpPaused);
    Wait(100); // the real player's report settles within one audio step
    const int paused = mci.Position();
    Wait(150);
    EXPECT_NEAR(mci.Position(), paused, 1);

    // For MCI, Pause toggles; for WMP, a second pause does not resume.
    mci.Pause(); // pausing a paused player resumes it
    EXPECT_EQ(mci.Mode(), mpPlaying);
    EXPECT_TRUE(WaitFor([&] { return mci.Position() > paused + 100; }));

    // Unlike WMP's stop, which returns to 0, MCI's Stop keeps the position.
    mci.Stop(); // the position stays where it is
    EXPECT_EQ(mci.Mode(), mpStopped);
    Wait(100);
    const int stopped = mci.Position();
    // A later stop point than the pause point shows the resume continued from where it paused.
    EXPECT_GT(stopped, paused);
    Wait(150);
    EXPECT_NEAR(mci.Position(), stopped, 1);
}

TYPED_TEST(MciPlayerContract, SeekingStopsAPlayingPlayerAndLandsOnTheMillisecond)
{
    MciPlayer &mci = this->mci;
    QString error;
    ASSERT_TRUE(mci.Open(this->s.wav, &error)) << error.toStdString();
    mci.Play();
    ASSERT_TRUE(WaitFor([&] { return mci.Position() > 100; }));
    // A seek during playback stops the player and lands exactly on the requested millisecond.
    mci.SetPosition(1234);
    EXPECT_EQ(mci.Mode(), mpStopped);
    EXPECT_EQ(mci.Position(), 1234);

    // The targets include 0 and points just before the 3000 ms end, all expected exactly.
    for (int target : {0, 1, 999, 2000, 2345, 2900, 2990}) {
        mci.SetPosition(target);
        EXPECT_EQ(mci.Position(), target);
    }

    // A paused player stays paused.
    mci.SetPosition(1000);
    // Play directly followed by Pause leaves it paused, and a seek then must not change that mode.
    mci.Play();
    mci.Pause();
    mci.SetPosition(500);
    EXPECT_EQ(mci.Mode(), mpPaused);
    EXPECT_EQ(mci.Position(), 500);
}

TYPED_TEST(MciPlayerContract, PlayingIntoTheEndStopsThereAndPlayStartsOver)
{
    MciPlayer &mci = this->mci;
    QString error;
    ASSERT_TRUE(mci.Open(this->s.wav, &error)) << error.toStdString();
    // From 2700 ms, about 300 ms remain. The end must come between 2950 and 3000, allowing the
    // real player's last audio step.
    mci.SetPosition(2700);
    mci.Play();
    ASSERT_TRUE(WaitFor([&] { return mci.Mode() == mpStopped; }));
    EXPECT_GE(mci.Position(), 2950);
    EXPECT_LE(mci.Position(), 3000);

    // Play after the end starts over: the position drops below 1000 ms at once.
    mci.Play();
    EXPECT_EQ(mci.Mode(), mpPlaying);
    EXPECT_LT(mci.Position(), 1000);
    EXPECT_TRUE(WaitFor([&] { return mci.Position() > 100; }));
}

// The Next button: to the end, stopped there; Play starts over.
TYPED_TEST(MciPlayerContract, PutAtTheEndItStaysThereAndPlayStartsOver)
{
    MciPlayer &mci = this->mci;
    QString error;
    ASSERT_TRUE(mci.Open(this->s.wav, &error)) << error.toStdString();
    mci.Play();
    ASSERT_TRUE(WaitFor([&] { return mci.Position() > 100; }));
    // Length() is 3000 here, so this puts the player exactly on the end.
    mci.SetPosition(mci.Length());
    EXPECT_EQ(mci.Mode(), mpStopped);
    EXPECT_EQ(mci.Position(), 3000);
    // After 150 ms it is still stopped: a seek to the end does not start or end playback by
    // itself.
    Wait(150);
    EXPECT_EQ(mci.Mode(), mpStopped);
    mci.Play();
    EXPECT_EQ(mci.Mode(), mpPlaying);
    EXPECT_LT(mci.Position(), 1000);
    EXPECT_TRUE(WaitFor([&] { return mci.Position() > 100 && mci.Position() < 1000; }));
}

TYPED_TEST(MciPlayerContract, FilesItCannotOpenFailWithTheReason)
{
    MciPlayer &mci = this->mci;
    QString error;
    ASSERT_TRUE(mci.Open(this->s.wav, &error)) << error.toStdString();
    // Each bad path must fail with a non-empty reason and also close the WAV that was open before.
    for (const QString &path : {this->s.corrupt, this->s.missing}) {
        SCOPED_TRACE(path.toStdString());
        error.clear();
        EXPECT_FALSE(mci.Open(path, &error));
        EXPECT_FALSE(error.isEmpty());
        // The file before is gone too.
        EXPECT_EQ(mci.Mode(), mpNotReady);
        EXPECT_EQ(mci.Length(), 0);
        EXPECT_EQ(mci.Position(), 0);
        mci.Play();
        EXPECT_EQ(mci.Mode(), mpNotReady);
    }
    // The player still works afterwards.
    ASSERT_TRUE(mci.Open(this->s.mp3, &error)) << error.toStdString();
    // The tolerance of 60 ms absorbs the MP3 padding the real player measures. The double reports
    // exactly 3000.
    EXPECT_NEAR(mci.Length(), 3000, 60); // MP3 frames pad the end
}

TYPED_TEST(MciPlayerContract, CloseLeavesNoFile)
{
    MciPlayer &mci = this->mci;
    QString error;
    ASSERT_TRUE(mci.Open(this->s.wav, &error)) << error.toStdString();
    mci.SetPosition(1500);
    mci.Close();
    EXPECT_EQ(mci.Mode(), mpNotReady);
    EXPECT_EQ(mci.Length(), 0);
    EXPECT_EQ(mci.Position(), 0);
    mci.Play();
    EXPECT_EQ(mci.Mode(), mpNotReady);
    // Without a file, a seek is ignored and the position stays 0.
    mci.SetPosition(700);
    EXPECT_EQ(mci.Position(), 0);
}

TYPED_TEST(WmpPlayerContract, StatesThroughLoadPlayPauseAndStop)
{
    WmpPlayer &wmp = this->wmp;
    EXPECT_EQ(wmp.playState(), wmppsUndefined);
    EXPECT_EQ(wmp.duration(), 0);
    EXPECT_EQ(wmp.currentPosition(), 0);

    // setURL loads in the background, so the stopped state is waited for, not read at once.
    wmp.setURL(this->s.mp3); // loads without playing
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    EXPECT_TRUE(wmp.lastError().isEmpty()) << wmp.lastError().toStdString();
    // WMP reports seconds as double, not MCI's milliseconds.
    EXPECT_NEAR(wmp.duration(), 3.0, 0.1);
    EXPECT_NEAR(wmp.currentPosition(), 0, 0.001);

    wmp.play();
    EXPECT_EQ(wmp.playState(), wmppsPlaying);
    ASSERT_TRUE(WaitFor([&] { return wmp.currentPosition() > 0.2; }));
    wmp.pause();
    EXPECT_EQ(wmp.playState(), wmppsPaused);
    wmp.pause(); // a second pause does not resume
    EXPECT_EQ(wmp.playState(), wmppsPaused);
    Wait(100);
    const double paused = wmp.currentPosition();
    Wait(150);
    EXPECT_NEAR(wmp.currentPosition(), paused, 0.001);

    wmp.stop(); // back to the start
    EXPECT_EQ(wmp.playState(), wmppsStopped);
    EXPECT_NEAR(wmp.currentPosition(), 0, 0.001);
    wmp.play();
    EXPECT_EQ(wmp.playState(), wmppsPlaying);
    // Play after stop starts from 0, so the position is below the earlier paused point.
    EXPECT_LT(wmp.currentPosition(), paused);
}

TYPED_TEST(WmpPlayerContract, SeekingKeepsThePlayState)
{
    WmpPlayer &wmp = this->wmp;
    wmp.setURL(this->s.mp3);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));

    // A seek while stopped keeps it stopped, and the next Play starts from the new point.
    wmp.setCurrentPosition(1.0);
    EXPECT_EQ(wmp.playState(), wmppsStopped);
    EXPECT_NEAR(wmp.currentPosition(), 1.0, 0.001);
    wmp.play(); // from there, not from the start
    EXPECT_EQ(wmp.playState(), wmppsPlaying);
    EXPECT_GE(wmp.currentPosition(), 1.0);

    wmp.setCurrentPosition(1.5);
    EXPECT_EQ(wmp.playState(), wmppsPlaying);
    EXPECT_GE(wmp.currentPosition(), 1.5);
    wmp.pause();
    for (double target : {2.25, 2.9, 2.99}) {
        wmp.setCurrentPosition(target);
        // Near the end the player may be paused or already stopped, so only playing is ruled out.
        EXPECT_NE(wmp.playState(), wmppsPlaying);
        EXPECT_NEAR(wmp.currentPosition(), target, 0.001);
    }
}

TYPED_TEST(WmpPlayerContract, PlayingIntoTheEndStopsThereAndPlayStartsOver)
{
    WmpPlayer &wmp = this->wmp;
    wmp.setURL(this->s.mp3);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    wmp.setCurrentPosition(2.7);
    wmp.play();
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    EXPECT_NEAR(wmp.currentPosition(), wmp.duration(), 0.05);

    wmp.play();
    EXPECT_EQ(wmp.playState(), wmppsPlaying);
    EXPECT_LT(wmp.currentPosition(), 1.0);
}

// The Next button: pause, to the end, pause; Play starts over, from playing or paused.
TYPED_TEST(WmpPlayerContract, PutAtTheEndItStaysThereAndPlayStartsOver)
{
    WmpPlayer &wmp = this->wmp;
    wmp.setURL(this->s.mp3);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        wmp.setCurrentPosition(1.0);
        wmp.play();
        // In the paused pass, the extra pause leaves the player paused, since WMP's pause does not
        // toggle. Both passes thus reach the end seek from a non-playing state.
        if (!playing) wmp.pause();
        wmp.pause();
        wmp.setCurrentPosition(wmp.duration());
        wmp.pause();
        Wait(150);
        EXPECT_NE(wmp.playState(), wmppsPlaying);
        EXPECT_NEAR(wmp.currentPosition(), wmp.duration(), 0.05);
        wmp.play();
        EXPECT_EQ(wmp.playState(), wmppsPlaying);
        // A position between 0.1 and 1.0 s shows playback restarted from the start instead of
        // sitting at the end.
        EXPECT_TRUE(WaitFor([&] { return wmp.currentPosition() > 0.1 && wmp.currentPosition() < 1.0; }))
            << wmp.currentPosition();
        EXPECT_EQ(wmp.playState(), wmppsPlaying);
    }
}

TYPED_TEST(WmpPlayerContract, PausingAtTheEndKeepsItStoppedUntilItMovesAway)
{
    WmpPlayer &wmp = this->wmp;
    wmp.setURL(this->s.mp3);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    wmp.setCurrentPosition(2.8);
    wmp.play();
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    // At the end, pause keeps the player stopped. Only a seek away from the end turns it into
    // paused at 1.0 s.
    wmp.pause();
    EXPECT_EQ(wmp.playState(), wmppsStopped);
    wmp.setCurrentPosition(1.0);
    EXPECT_EQ(wmp.playState(), wmppsPaused);
    Wait(150);
    EXPECT_NEAR(wmp.currentPosition(), 1.0, 0.001);
}

TYPED_TEST(WmpPlayerContract, FilesItCannotPlayReportTheReason)
{
    WmpPlayer &wmp = this->wmp;
    wmp.setURL(this->s.mp3);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    for (const QString &path : {this->s.corrupt, this->s.missing}) {
        SCOPED_TRACE(path.toStdString());
        wmp.setURL(path);
        // The failure is reported in the background, so the case waits until lastError is filled.
        ASSERT_TRUE(WaitFor([&] { return !wmp.lastError().isEmpty(); }));
        EXPECT_EQ(wmp.playState(), wmppsUndefined);
        EXPECT_EQ(wmp.duration(), 0);
        EXPECT_EQ(wmp.currentPosition(), 0);
        wmp.play();
        EXPECT_EQ(wmp.playState(), wmppsUndefined);
    }
    // Loading a good file afterwards clears the error and reaches stopped again.
    wmp.setURL(this->s.mp3);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    EXPECT_TRUE(wmp.lastError().isEmpty());
}

TYPED_TEST(WmpPlayerContract, ANewFileStartsStoppedAtItsStart)
{
    WmpPlayer &wmp = this->wmp;
    wmp.setURL(this->s.mp3);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    wmp.setCurrentPosition(1.0);
    wmp.play();
    ASSERT_TRUE(WaitFor([&] { return wmp.currentPosition() > 1.2; }));

    // Switching files mid-playback leaves the new file stopped at 0. After 150 ms it has still not
    // started.
    wmp.setURL(this->s.wav);
    ASSERT_TRUE(WaitFor([&] { return wmp.playState() == wmppsStopped; }));
    EXPECT_NEAR(wmp.currentPosition(), 0, 0.001);
    Wait(150);
    EXPECT_EQ(wmp.playState(), wmppsStopped);
    EXPECT_NEAR(wmp.currentPosition(), 0, 0.001);
}
