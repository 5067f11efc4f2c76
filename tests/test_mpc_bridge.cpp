// The mpv bridge against a real mpv process, driven through the remote-control client.

#include "playback/MpvIpcBridge.h"
#include "doubles/RecordedMessages.h"
#include "playback/TMPCHC.h"
#include "platform/QtClock.h"
#include "platform/UserMessages.h"
#include "TestMedia.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "TestProcesses.h"
#include "TestWait.h"

#include <csignal>
#include <functional>
#include <memory>

namespace {

// Each fixture test needs mpv at this fixed path: SetUp asserts it is executable and stops the
// test otherwise.
const QString MpvPath = QStringLiteral("/usr/bin/mpv");
// Null audio and video outputs let the player run with no sound device or display; each bridge
// gets these unless a test passes its own arguments to startBridge.
const QStringList QuietMpv{QStringLiteral("--ao=null"), QStringLiteral("--vo=null")};

// Lets the event loop run for a while, for checks that something does NOT happen.
void Pump(int ms)
{
    // The predicate never holds, so WaitFor returns only when ms milliseconds have passed, and its
    // result is dropped.
    WaitFor([] { return false; }, ms);
}

// One report as the bridge sent it toward the client; startBridge appends them in arrival order
// and drops the sender argument.
struct Report {
    std::uint32_t code;
    QString text;
};

// Recordings shared by the tests of one run, each made when first needed: generating them
// is the slow part.
class Recordings {
public:
    // A function-local static, built on first use and shared by every test of the process, so each
    // recording is made at most once per run and its temporary directory lives until the program
    // exits.
    static Recordings &get()
    {
        static Recordings instance;
        return instance;
    }
    // Each getter names a file and its length in seconds; the tests compare the reported duration
    // with that length, e.g. 20.0 for this one.
    QString wav20() { return make(QStringLiteral("twenty.wav"), 20); }
    QString wav7() { return make(QStringLiteral("seven.wav"), 7); }
    QString mp3() { return make(QStringLiteral("twelve.mp3"), 12); }
    QString mp4() { return make(QStringLiteral("four.mp4"), 4); }
    // The '|' in this name is the separator of the now-playing report's fields.
    QString withBar() { return make(QStringLiteral("take|one.wav"), 7); }
    // A name that begins the way an mpv option does; the test opens it by its bare name.
    QString optionLike() { return make(QStringLiteral("--start=2.wav"), 4); }
    // A text file named like a recording.
    QString notMedia() { return text(QStringLiteral("notes.wav"), "These are notes, not a recording.\n"); }
    // A file in the player's place that is not a program (nor executable).
    QString notProgram() { return text(QStringLiteral("player.txt"), "not a program\n"); }

private:
    // Caches paths by name. A path that comes back empty, when ffmpeg fails, is left empty in the
    // cache, so the next call tries again; each such call records a test failure but still returns
    // the empty path, which OpenLoaded then rejects.
    QString make(const QString &name, double seconds)
    {
        // operator[] inserts an empty entry for a new name, and the reference lets the assignment
        // below fill the cache in place.
        QString &path = m_made[name];
        if (path.isEmpty()) path = MakeTestRecording(m_dir.path(), name, seconds);
        EXPECT_FALSE(path.isEmpty()) << "ffmpeg could not make " << name.toStdString();
        return path;
    }
    // Unlike make, writes the file on every call, replacing its content; a failed open or empty
    // write is a test failure, yet the path is returned anyway.
    QString text(const QString &name, const char *content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) > 0);
        return path;
    }
    // Holds every recording and text file; it is removed only when the shared instance is
    // destroyed at exit.
    QTemporaryDir m_dir;
    QHash<QString, QString> m_made;
};

// Each test gets its own temporary directory for the socket, a bridge with quiet mpv and a client
// on top of it; every report the bridge sends is kept in reports for checks on order and count.
class MpvBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(MpvPath).isExecutable()) << "mpv is needed for these tests";
        ASSERT_TRUE(dir.isValid());

        // Reached only after both assertions above passed; a failed ASSERT returns from SetUp and
        // the test body is skipped.
        startBridge(QuietMpv);
    }
    // A bridge starting players with these arguments, and its client.
    void startBridge(const QStringList &args)
    {
        // The old client goes first: it was built on the bridge that the next line replaces.
        client.reset();
        bridge = std::make_unique<MpvIpcBridge>(clock, args);
        client = std::make_unique<TMPCHC>(*bridge, clock, messages);
        client->HostWindow = socketPath();
        client->PlayerPath = MpvPath;
        // Listen to the reports on their way to the client.
        auto forward = bridge->onReport;
        // Installed after the client exists, the wrapper keeps a copy of whatever handler the
        // bridge held then and calls it after recording, so a report is already in reports when
        // the client reacts to it.
        bridge->onReport = [this, forward](std::uint32_t code, const QString &text, std::int64_t sender) {
            reports.push_back({code, text});
            forward(code, text, sender);
        };
    }

    // Client before bridge, the order of construction reversed; destroying the bridge must end its
    // player, so no child process may remain.
    void TearDown() override
    {
        client.reset();
        bridge.reset();
        EXPECT_EQ(ChildProcesses(), QStringList()) << "a player process outlived its bridge";
    }

    // Lies in the per-test directory, so tests never share a socket file.
    QString socketPath() const { return dir.filePath(QStringLiteral("mpv.sock")); }

    // Opens a file in a new player and waits until the client knows it is loaded.
    void OpenLoaded(const QString &path)
    {
        // An empty path means the recording could not be made.
        ASSERT_FALSE(path.isEmpty());
        // Only reports after this point count, so a load state "2" left by an earlier player, as
        // when a test opens twice, cannot satisfy the wait.
        const int from = static_cast<int>(reports.size());
        ASSERT_EQ(client->OpenInPlayer(path), 0);
        ASSERT_TRUE(WaitFor(
            [&] {
                return client->connected() && client->LoadState == 2 &&
                       indexOf(Mpc::RepLoadState, QStringLiteral("2"), from) >= 0;
            },
            10000))
            << "connected " << client->connected() << ", load state " << client->LoadState;
    }

    // Number of recorded reports with this code; each match adds one through the bool.
    int count(std::uint32_t code) const
    {
        int n = 0;
        for (const Report &r : reports) n += r.code == code;
        return n;
    }
    // First index at or after from whose code and text both match exactly, or -1; an empty text
    // matches only reports whose text is empty.
    int indexOf(std::uint32_t code, const QString &text, int from = 0) const
    {
        for (int i = from; i < static_cast<int>(reports.size()); ++i)
            if (reports[i].code == code && reports[i].text == text) return i;
        return -1;
    }
    // Reads the position, as the program does all the time, until the bridge has found out
    // that the player no longer answers.
    bool WaitUntilNotAnswering()
    {
        // Each pass sends a position request before asking the bridge; gives up and returns false
        // after five seconds.
        return WaitFor(
            [&] {
                client->GetPosition();
                return !bridge->playerAnswering();
            },
            5000);
    }

    // Text of the newest report with this code, or an empty string when there is none; split on
    // '|' that gives one field, so the field-count assertions fail.
    QString lastText(std::uint32_t code) const
    {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            if (it->code == code) return it->text;
        return {};
    }

    QTemporaryDir dir;
    QtClock clock;
    // Collects the messages meant for the user; tests check that its errors list stays empty.
    RecordedMessages messages;
    std::unique_ptr<MpvIpcBridge> bridge;
    std::unique_ptr<TMPCHC> client;
    std::vector<Report> reports;
};

// --- Connecting and loading ---

TEST_F(MpvBridgeTest, ConnectsAndReportsTheLoadedFile)
{
    const QString wav = Recordings::get().wav20();
    OpenLoaded(wav);
    EXPECT_NE(client->PlayerWindow, 0);
    // With this bridge the client's player window is the player's process id.
    EXPECT_EQ(client->PlayerWindow, bridge->processId());
    EXPECT_NEAR(client->DurationSec, 20.0, 0.05);
    EXPECT_EQ(client->PlayMode, 1) << "the player starts paused";
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();

    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().code, Mpc::RepConnect);
    // The now-playing text has five '|'-separated fields: the path at index 3 and the duration
    // with six decimals at index 4.
    const QStringList fields = lastText(Mpc::RepNowPlaying).split(u'|');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[3], wav);
    EXPECT_EQ(fields[4], QStringLiteral("20.000000"));
    // A client that sees "loaded" already has the duration.
    const int loaded = indexOf(Mpc::RepLoadState, QStringLiteral("2"));
    ASSERT_GE(loaded, 0);
    bool nowPlayingBefore = false;
    for (int i = 0; i < loaded; ++i) nowPlayingBefore |= reports[i].code == Mpc::RepNowPlaying;
    EXPECT_TRUE(nowPlayingBefore);
}

TEST_F(MpvBridgeTest, ReportsTheDurationOfCompressedFormats)
{
    OpenLoaded(Recordings::get().mp3());
    // Compressed files get a wider tolerance than the WAV files' 0.05 s.
    EXPECT_NEAR(client->DurationSec, 12.0, 0.1);
    OpenLoaded(Recordings::get().mp4());
    EXPECT_NEAR(client->DurationSec, 4.0, 0.1);
    // Each OpenLoaded starts a new player, so two opens give two connects.
    EXPECT_EQ(count(Mpc::RepConnect), 2);
}

TEST_F(MpvBridgeTest, BarsInTheFileNameKeepTheDurationInPlace)
{
    const QString path = Recordings::get().withBar();
    OpenLoaded(path);
    EXPECT_NEAR(client->DurationSec, 7.0, 0.05);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    const QStringList fields = lastText(Mpc::RepNowPlaying).split(u'|');
    ASSERT_EQ(fields.size(), 5);
    // The bar in the name arrives as a different character, so splitting on '|' still gives five
    // fields and the duration stays at index 4.
    EXPECT_TRUE(fields[3].endsWith(QStringLiteral("take") + QChar(0x00A6) + QStringLiteral("one.wav")))
        << fields[3].toStdString();
    EXPECT_EQ(fields[4], QStringLiteral("7.000000"));
}

TEST_F(MpvBridgeTest, AFileNamedLikeAnOptionIsOpenedAsAFile)
{
    const QFileInfo file(Recordings::get().optionLike());
    // The working directory is switched to the file's folder so the bare name resolves, and
    // restored once the file is loaded.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(file.path()); // the player gets the name alone
    OpenLoaded(file.fileName());
    QDir::setCurrent(previous);
    EXPECT_NEAR(client->DurationSec, 4.0, 0.05);
    EXPECT_LT(client->GetPosition(), 0.5); // not started at 2 s
}

// --- Playing, pausing, positions ---

TEST_F(MpvBridgeTest, PlayAdvancesAndPauseHolds)
{
    OpenLoaded(Recordings::get().wav20());
    client->Play();
    ASSERT_EQ(client->PlayMode, 0);
    const double start = client->GetPosition();
    EXPECT_TRUE(WaitFor([&] { return client->GetPosition() > start + 0.2; }, 5000))
        << "position stayed at " << client->PositionSec;

    // The pause is told within the send, as soon as mpv accepts it: a seek right after it
    // must not find the player playing. Its position settles a few ms later.
    client->Pause();
    ASSERT_EQ(client->PlayMode, 1);
    // The wait lets the position settle after the pause before it is sampled; 250 ms later it must
    // be exactly the same value.
    Pump(100);
    const double held = client->GetPosition();
    Pump(250);
    EXPECT_DOUBLE_EQ(client->GetPosition(), held);
    // GetPlayState numbers differently from PlayMode: paused is 2 here, while a stop gives 1.
    EXPECT_EQ(client->GetPlayState(), 2);
}

TEST_F(MpvBridgeTest, SetPositionSeeksExactlyAndKeepsThePlayState)
{
    OpenLoaded(Recordings::get().wav20());
    // The seek text keeps tenths: 12.34 becomes "12.300000", which is why the checks below expect
    // 12.3.
    EXPECT_EQ(TMPCHC::PositionText(12.34, client->DurationSec), QStringLiteral("12.300000"));

    // Paused: the seek lands exactly and the player stays paused.
    client->PositionSec = -1;
    client->SetPosition(12.34);
    EXPECT_NEAR(client->PositionSec, 12.3, 0.005) << "the seek's position comes within the send";
    EXPECT_NEAR(client->GetPosition(), 12.3, 0.005);
    Pump(200);
    EXPECT_EQ(client->PlayMode, 1);
    EXPECT_NEAR(client->GetPosition(), 12.3, 0.005);
    for (double nearTheEnd : {19.9, 19.8}) { // within the sound buffer of the end
        client->SetPosition(nearTheEnd);
        Pump(200);
        EXPECT_NEAR(client->GetPosition(), nearTheEnd, 0.005);
    }
    // Back to 12.3 before playing, so the wait below measures movement from there.
    client->SetPosition(12.3);

    // Playing: it goes on playing from the new place.
    client->Play();
    ASSERT_TRUE(WaitFor([&] { return client->GetPosition() > 12.35; }, 3000)) << "playing";
    client->SetPosition(3.0);
    // Playing, the position may already have moved, hence the wider 0.1 tolerance.
    EXPECT_NEAR(client->PositionSec, 3.0, 0.1);
    EXPECT_TRUE(WaitFor(
        [&] {
            const double p = client->GetPosition();
            // Above 3.2 shows it plays on from the new place; below 12.0 shows it did not stay
            // near the old one.
            return p > 3.2 && p < 12.0;
        },
        5000))
        << "position " << client->PositionSec;
    EXPECT_EQ(client->PlayMode, 0);
}

TEST_F(MpvBridgeTest, GetPositionIsAnsweredWithinTheSend)
{
    OpenLoaded(Recordings::get().wav20());
    client->SetPosition(5.0);
    // With the field cleared and the report count noted, the value and the newest report must both
    // come from this call itself.
    client->PositionSec = -1;
    const std::size_t before = reports.size();
    EXPECT_NEAR(client->GetPosition(), 5.0, 0.005);
    ASSERT_GT(reports.size(), before);
    EXPECT_EQ(reports.back().code, Mpc::RepCurrentPosition);
    EXPECT_NEAR(reports.back().text.toDouble(), 5.0, 0.005) << reports.back().text.toStdString();
}

TEST_F(MpvBridgeTest, StopPausesAtTheStartUntilPlayOrPause)
{
    OpenLoaded(Recordings::get().wav20());
    client->Play();
    ASSERT_TRUE(WaitFor([&] { return client->GetPosition() > 0.5; }, 5000));

    client->Stop();
    EXPECT_EQ(client->PlayMode, 2);
    EXPECT_EQ(client->GetPlayState(), 1);
    // Stop also puts the position at the start.
    EXPECT_NEAR(client->GetPosition(), 0.0, 0.005);
    // mpv's own report that it paused must not turn "stopped" into "paused".
    Pump(300);
    EXPECT_EQ(client->PlayMode, 2);
    EXPECT_NEAR(client->GetPosition(), 0.0, 0.005);
    EXPECT_EQ(client->LoadState, 2) << "the file stays loaded";

    client->Play();
    ASSERT_TRUE(WaitFor([&] { return client->PlayMode == 0; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return client->GetPosition() > 0.2; }, 5000));

    client->Stop();
    EXPECT_EQ(client->PlayMode, 2);
    // Pause after Stop turns stopped into paused, and the 200 ms wait checks that no late report
    // turns it back.
    client->Pause();
    EXPECT_EQ(client->PlayMode, 1);
    Pump(200);
    EXPECT_EQ(client->PlayMode, 1);
}

TEST_F(MpvBridgeTest, PlayAtTheEndStartsOver)
{
    OpenLoaded(Recordings::get().wav7());
    // Half a second before the end of the seven-second file, so playing soon reaches it.
    client->SetPosition(6.5);
    client->Play();
    ASSERT_TRUE(WaitFor([&] { return client->PlayMode == 0; }, 3000));
    // mpv keeps the file open at its end and pauses there.
    ASSERT_TRUE(WaitFor([&] { return client->PlayMode == 1; }, 5000));
    EXPECT_NEAR(client->GetPosition(), 7.0, 0.05);

    // Play from the end position starts near the beginning again rather than staying at 7 s.
    client->Play();
    ASSERT_TRUE(WaitFor([&] { return client->PlayMode == 0; }, 3000));
    EXPECT_LT(client->GetPosition(), 3.0);
    EXPECT_TRUE(WaitFor([&] { return client->GetPosition() > 0.2; }, 5000));
}

TEST_F(MpvBridgeTest, UnknownCommandsAreIgnored)
{
    OpenLoaded(Recordings::get().wav20());
    const std::size_t before = reports.size();
    // A command code the bridge does not handle: no report comes back, the connection holds and a
    // later seek still works.
    bridge->send(0xA0009999, QStringLiteral("12.0"));
    EXPECT_EQ(reports.size(), before);
    EXPECT_TRUE(client->connected());
    client->SetPosition(2.0);
    EXPECT_NEAR(client->GetPosition(), 2.0, 0.005);
}

// --- A player that stops answering ---

TEST_F(MpvBridgeTest, AStoppedPlayerIsAnsweredFromItsLastReportAndFollowedAgainWhenItContinues)
{
    OpenLoaded(Recordings::get().wav20());
    client->Play();
    ASSERT_TRUE(WaitFor([&] { return client->PlayMode == 0; }, 3000));
    ASSERT_TRUE(WaitFor([&] { return client->GetPosition() > 0.5; }, 5000));
    const double beforeStop = client->GetPosition();

    // The player process stays stopped until resume() is called on this object.
    StoppedProcess stopped(bridge->processId());
    ASSERT_TRUE(WaitUntilNotAnswering());
    // Still playing as far as anyone can tell; the position went on from the last report
    // by at most two report steps and stands there.
    EXPECT_EQ(client->PlayMode, 0);
    const double last = client->GetPosition();
    EXPECT_GE(last, beforeStop);
    EXPECT_LE(last, beforeStop + 2 * SmoothPosition::MaxStepSec + 0.01);
    // After 300 ms, with the field cleared, the answer must still be exactly last: taken from the
    // last report, not advanced further.
    Pump(300);
    client->PositionSec = -1;
    const std::size_t before = reports.size();
    EXPECT_DOUBLE_EQ(client->GetPosition(), last) << "answered within the send, from the last report";
    ASSERT_GT(reports.size(), before);
    EXPECT_EQ(reports.back().code, Mpc::RepCurrentPosition);

    stopped.resume();
    // Once it runs again, the position must follow the live player past last by 0.5 s.
    EXPECT_TRUE(WaitFor([&] { return client->GetPosition() > last + 0.5; }, 5000))
        << "position stayed at " << client->PositionSec;
    EXPECT_TRUE(bridge->playerAnswering());
    EXPECT_TRUE(client->connected());
}

TEST_F(MpvBridgeTest, CommandsToAStoppedPlayerTakeEffectWhenItContinues)
{
    OpenLoaded(Recordings::get().wav20());
    client->Play();
    ASSERT_TRUE(WaitFor([&] { return client->GetPosition() > 0.5; }, 5000));
    client->Pause();
    ASSERT_TRUE(WaitFor([&] { return client->PlayMode == 1; }, 3000));
    const double beforeStop = client->GetPosition();

    StoppedProcess stopped(bridge->processId());
    ASSERT_TRUE(WaitUntilNotAnswering());
    const double paused = client->GetPosition();
    // Paused before it stopped, the position did not run on, so it stays near the last value read.
    EXPECT_NEAR(paused, beforeStop, 0.1);
    Pump(300);
    client->PositionSec = -1;
    EXPECT_DOUBLE_EQ(client->GetPosition(), paused) << "paused: the last report as it is";

    client->Play();
    EXPECT_EQ(client->PlayMode, 1) << "nothing changes before the player says so";
    stopped.resume();
    // The Play sent while stopped takes effect once the process continues.
    EXPECT_TRUE(WaitFor([&] { return client->PlayMode == 0; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return client->GetPosition() > paused + 0.3; }, 5000))
        << "position stayed at " << client->PositionSec;
    EXPECT_TRUE(bridge->playerAnswering());
}

TEST_F(MpvBridgeTest, KillingAStoppedPlayerReportsOneDisconnect)
{
    OpenLoaded(Recordings::get().wav20());
    const std::int64_t pid = bridge->processId();
    StoppedProcess stopped(pid);
    ASSERT_TRUE(WaitUntilNotAnswering());
    // SIGKILL ends the process even while it is stopped and cannot answer; the bridge must then
    // report the disconnect.
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);

    ASSERT_TRUE(WaitFor([&] { return !client->connected(); }, 5000));
    EXPECT_EQ(client->PlayerWindow, 0);
    EXPECT_EQ(client->LoadState, 0);
    // Extra time in which a second disconnect would be recorded and counted.
    Pump(200);
    EXPECT_EQ(count(Mpc::RepDisconnect), 1);
    EXPECT_TRUE(ProcessGone(pid));
}

TEST_F(MpvBridgeTest, OpeningAgainEndsAStoppedPlayer)
{
    OpenLoaded(Recordings::get().wav20());
    const std::int64_t first = bridge->processId();
    StoppedProcess stopped(first);
    ASSERT_TRUE(WaitUntilNotAnswering());

    // The second open must end the stopped first player, which can no longer answer, and report
    // its disconnect exactly once.
    OpenLoaded(Recordings::get().wav7());
    EXPECT_TRUE(ProcessGone(first)) << "the stopped player still runs";
    EXPECT_NEAR(client->DurationSec, 7.0, 0.05);
    EXPECT_EQ(count(Mpc::RepDisconnect), 1);
    EXPECT_TRUE(bridge->playerAnswering());
}

// --- The player going away ---

TEST_F(MpvBridgeTest, KillingThePlayerReportsOneDisconnect)
{
    OpenLoaded(Recordings::get().wav20());
    const std::int64_t pid = bridge->processId();
    // A non-positive id must not reach kill: 0 would signal the test's own process group.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);

    ASSERT_TRUE(WaitFor([&] { return !client->connected(); }, 5000));
    EXPECT_EQ(client->PlayerWindow, 0);
    EXPECT_EQ(client->GetPlayState(), 1);
    EXPECT_NEAR(client->DurationSec, 20.0, 0.05); // kept for the start again
    EXPECT_TRUE(WaitFor([&] { return !bridge->playerRunning(); }, 5000));
    Pump(200);
    EXPECT_EQ(count(Mpc::RepDisconnect), 1);
    EXPECT_TRUE(ProcessGone(pid));

    // Commands to the dead player do nothing, and a new player works.
    bridge->send(Mpc::CmdPlay, QString());
    OpenLoaded(Recordings::get().wav7());
    EXPECT_NEAR(client->DurationSec, 7.0, 0.05);
    EXPECT_EQ(count(Mpc::RepDisconnect), 1);
}

TEST_F(MpvBridgeTest, CloseEndsThePlayer)
{
    OpenLoaded(Recordings::get().wav20());
    const std::int64_t pid = bridge->processId();
    client->SendCommand(Mpc::CmdClose, QString());
    ASSERT_TRUE(WaitFor([&] { return !bridge->playerRunning() && !client->connected(); }, 5000));
    EXPECT_TRUE(ProcessGone(pid));
    Pump(100);
    EXPECT_EQ(count(Mpc::RepDisconnect), 1);
}

TEST_F(MpvBridgeTest, OpeningAgainClosesTheFirstPlayer)
{
    OpenLoaded(Recordings::get().wav20());
    const std::int64_t first = bridge->processId();
    ASSERT_EQ(client->OpenInPlayer(Recordings::get().wav7()), 0);
    // Checked right after OpenInPlayer returns: the first player must already be ended.
    EXPECT_TRUE(ProcessGone(first)) << "the first player still runs";
    ASSERT_TRUE(WaitFor(
        [&] {
            // Done only when the second connect is in and a load state "2" follows the disconnect,
            // that is, belongs to the second player.
            return client->connected() && count(Mpc::RepConnect) == 2 &&
                   indexOf(Mpc::RepLoadState, QStringLiteral("2"), indexOf(Mpc::RepDisconnect, {})) >= 0;
        },
        10000));
    EXPECT_NE(client->PlayerWindow, first);
    EXPECT_EQ(client->PlayerWindow, bridge->processId());
    EXPECT_NEAR(client->DurationSec, 7.0, 0.05);

    // The first connection ended once, before the second began.
    EXPECT_EQ(count(Mpc::RepDisconnect), 1);
    EXPECT_EQ(count(Mpc::RepConnect), 2);
    // Index of the last connect, the second player's.
    int secondConnect = -1;
    for (int i = 0; i < static_cast<int>(reports.size()); ++i)
        if (reports[i].code == Mpc::RepConnect) secondConnect = i;
    const int disconnect = indexOf(Mpc::RepDisconnect, QString());
    EXPECT_GE(disconnect, 0);
    EXPECT_LT(disconnect, secondConnect);
}

TEST_F(MpvBridgeTest, DestroyingTheBridgeEndsThePlayer)
{
    // Connected, and still starting up (before its socket exists).
    for (const bool waitForConnection : {true, false}) {
        auto own = std::make_unique<MpvIpcBridge>(clock, QuietMpv);
        // Its own socket name keeps it apart from the fixture's bridge and socket.
        ASSERT_TRUE(own->startPlayer(MpvPath, Recordings::get().wav20(), dir.filePath(QStringLiteral("own.sock"))));
        const std::int64_t pid = own->processId();
        ASSERT_GT(pid, 0);
        if (waitForConnection) {
            ASSERT_TRUE(WaitFor([&] { return own->socketConnected(); }, 5000));
        }
        // For false this destroys the bridge right after start, before its socket exists.
        own.reset();
        EXPECT_TRUE(ProcessGone(pid)) << "connected " << waitForConnection;
    }
}

// --- Starts that go wrong ---

TEST_F(MpvBridgeTest, AProgramThatCannotRunIsRefused)
{
    const QString wav = Recordings::get().wav20();
    // A missing program is refused by the bridge directly.
    EXPECT_FALSE(bridge->startPlayer(QStringLiteral("/nonexistent/mpv"), wav, socketPath()));
    EXPECT_FALSE(bridge->playerRunning());

    client->PlayerPath = Recordings::get().notProgram(); // a file, but not executable
    EXPECT_EQ(client->OpenInPlayer(wav), -1);
    Pump(100);
    EXPECT_FALSE(client->connected());
    EXPECT_FALSE(bridge->playerRunning());
    // A refused start sends no report at all, not even a disconnect.
    EXPECT_TRUE(reports.empty());

    // The bridge is still usable afterwards.
    client->PlayerPath = MpvPath;
    OpenLoaded(wav);
}

TEST_F(MpvBridgeTest, APlayerThatEndsBeforeConnectingIsReportedAtOnceWithHowAndItsLastLines)
{
    // Each script prints to stdout and stderr and then exits with a code or kills itself with a
    // signal; says is the expected end of the failure text, naming how the program ended followed
    // by its output lines.
    const struct {
        const char *script, *says;
    } players[] = {
        {"echo starting; echo 'Error parsing option foo' >&2; exit 2",
         "завершился с кодом 2:\nstarting\nError parsing option foo"},
        {"echo crashing; kill -SEGV $$", "завершился по сигналу 11:\ncrashing"},
    };
    for (const auto &p : players) {
        // The same path each pass; Truncate replaces the previous script.
        const QString program = dir.filePath(QStringLiteral("mpv-broken"));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("#!/bin/sh\n") + p.script + '\n');
        file.close();
        // Without the owner's execute bit the start would be refused outright, as in the test
        // above, instead of running and failing.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        client->PlayerPath = program;
        // This local timer shadows the fixture's clock inside the loop.
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(client->OpenInPlayer(Recordings::get().wav20()), 0);
        ASSERT_TRUE(WaitFor([&] { return client->LoadState == 0; }, 3000)) << p.script;
        // Under two seconds: the end is reported at once, not after waiting out a connection
        // attempt.
        EXPECT_LT(clock.elapsed(), 2000) << p.script;
        // The failure text is a fixed prefix followed by the script's expected ending.
        EXPECT_EQ(client->StartFailure, QStringLiteral("проигрыватель mpv ") + QString::fromUtf8(p.says));
        EXPECT_FALSE(client->connected());
        EXPECT_FALSE(bridge->playerRunning());
    }
    EXPECT_EQ(count(Mpc::RepConnect), 0);

    // The next start that works clears the failure.
    client->PlayerPath = MpvPath;
    OpenLoaded(Recordings::get().wav7());
    EXPECT_TRUE(client->StartFailure.isEmpty());
}

TEST_F(MpvBridgeTest, WithoutASoundOutputTheFilePlaysSilentlyAndSaysSo)
{
    // A sound server that is not there, the only output the player may use.
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    startBridge({QStringLiteral("--ao=pulse"), QStringLiteral("--vo=null")});
    OpenLoaded(Recordings::get().wav7());
    // Unset once the player is running; a child process takes its environment when it starts, so
    // the next player here starts without the unreachable server.
    qunsetenv("PULSE_SERVER");
    client->Play();
    EXPECT_TRUE(WaitFor([&] { return client->GetPosition() > 0.3; }, 3000)) << "it does not play";
    // The position advancing proves it plays; the flag must then say there is no sound output.
    EXPECT_TRUE(WaitFor([&] { return client->NoSoundOutput; }, 3000));

    // The null output chosen on purpose is no failure.
    startBridge(QuietMpv);
    OpenLoaded(Recordings::get().wav7());
    client->Play();
    // Half a second of playing without the flag turning on.
    Pump(500);
    EXPECT_FALSE(client->NoSoundOutput);
}

TEST_F(MpvBridgeTest, MediaThePlayerCannotOpenEndsClosed)
{
    ASSERT_EQ(client->OpenInPlayer(Recordings::get().notMedia()), 0);
    ASSERT_TRUE(WaitFor([&] { return client->connected(); }, 5000));
    const int connect = indexOf(Mpc::RepConnect, QString());
    ASSERT_GE(connect, 0);
    // The load state "0" must come after the connect, showing the file was closed rather than
    // never reported.
    ASSERT_TRUE(WaitFor([&] { return indexOf(Mpc::RepLoadState, QStringLiteral("0"), connect) >= 0; }, 5000))
        << "no report that the file was closed";
    EXPECT_EQ(client->LoadState, 0);
    EXPECT_EQ(indexOf(Mpc::RepLoadState, QStringLiteral("2")), -1);
    EXPECT_EQ(client->DurationSec, 0);
    EXPECT_TRUE(client->connected()) << "mpv stays idle";

    // Commands to an empty player come back without a position.
    client->PositionSec = 4.5;
    client->SetPosition(3.0);
    client->Play();
    EXPECT_EQ(client->GetPosition(), 4.5);
}

// Uses no fixture and so no mpv: the bridge never starts a player.
TEST(MpvBridge, CommandsWithoutAPlayerDoNothing)
{
    QtClock clock;
    MpvIpcBridge bridge(clock, QuietMpv);
    int reports = 0;
    bridge.onReport = [&](std::uint32_t, const QString &, std::int64_t) { ++reports; };
    // Every command, including a seek with its argument below, must be dropped with no report, no
    // process and no socket.
    for (const std::uint32_t code : {Mpc::CmdPlay, Mpc::CmdPause, Mpc::CmdStop, Mpc::CmdGetPosition, Mpc::CmdClose})
        bridge.send(code, QString());
    bridge.send(Mpc::CmdSetPosition, QStringLiteral("1.000000"));
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(bridge.processId(), 0);
    EXPECT_FALSE(bridge.socketConnected());
}

} // namespace
