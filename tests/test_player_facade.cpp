/*
 * Checks the player facade that ties the position bar and buttons to the engines: first its pure
 * helpers, which map a click on the bar to a position and format the hover hint, then, on the
 * engine fixture with its advancing clock, seeks, steps, play state and restarts for each engine.
 * The bar's tag decides whether a value change seeks: SeekDisplay swallows one real change and
 * falls back to SeekUser, while SeekLoop stays until code sets it. User seeks rearm the bookmark
 * loop and loop seeks do not. Loops over engines reset the program after each pass, so every
 * start() begins fresh.
 */
#include "EngineFixture.h"

#include "widgets/Controls.h"
#include "app/MediaOpener.h"
#include "playback/PlayerFacade.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

using FacadeTest = EngineTest;

// Arguments are x, bar width, minimum and maximum: x near either edge clamps to an end, the middle
// of 770 gives the midpoint, and a minimum of 1000 shifts that to 31000.
TEST(PlayerFacadeRules, ClickPositionMargins)
{
    EXPECT_EQ(PlayerFacade::ClickPosition(3, 770, 0, 60000), 0);
    EXPECT_EQ(PlayerFacade::ClickPosition(11, 770, 0, 60000), 0);
    EXPECT_EQ(PlayerFacade::ClickPosition(760, 770, 0, 60000), 60000);
    EXPECT_EQ(PlayerFacade::ClickPosition(384, 770, 0, 60000), 30000);
    EXPECT_EQ(PlayerFacade::ClickPosition(384, 770, 1000, 61000), 31000);
    // Three hours of milliseconds times a wide bar must not overflow.
    EXPECT_EQ(PlayerFacade::ClickPosition(1907, 1916, 0, 10800000), 10800000);
}

TEST(PlayerFacadeRules, PositionHint)
{
    // The position as hh:mm:ss.mmm, then t+ or t- and its distance from the second argument: 70500
    // − 65250 = 5250 and 1000 − 65250 = −64250.
    EXPECT_EQ(PlayerFacade::PositionHint(70500, 65250, false), " 00:01:10.500   t+00:00:05.250");
    EXPECT_EQ(PlayerFacade::PositionHint(1000, 65250, false), " 00:00:01.000   t-00:01:04.250");
    // The external player works in tenths of a second.
    EXPECT_EQ(PlayerFacade::PositionHint(70537, 65250, true), " 00:01:10.500   t+00:00:05.300");
}

TEST_F(FacadeTest, DisplayTagSwallowsOneChangeAndSameValueNotifiesNothing)
{
    start();
    openIn(Engine::Mci);
    seekUser(5000);
    EXPECT_EQ(mci.Position(), 5000);
    form().TrackBar1->tag = SeekDisplay;
    form().TrackBar1->setValue(5000); // same value: no notification, the tag stays
    EXPECT_EQ(form().TrackBar1->tag, SeekDisplay);
    form().TrackBar1->setValue(7000); // consumed by the display tag: no seek
    EXPECT_EQ(mci.Position(), 5000);
    EXPECT_EQ(form().TrackBar1->tag, SeekUser);
    // With the tag back at SeekUser this change seeks and updates the labels.
    form().TrackBar1->setValue(8000);
    EXPECT_EQ(mci.Position(), 8000);
    EXPECT_EQ(form().Label1->text(), "00:00:08");
    EXPECT_EQ(form().Label11->text(), "000");
}

TEST_F(FacadeTest, UserSeeksRearmTheBookmarkLoopAndLoopSeeksDoNot)
{
    start();
    openIn(Engine::Mci);
    QStringList log;
    QObject::connect(&program->player(), &PlayerFacade::bookmarkLoopRestart, [&log] { log << QStringLiteral("8"); });
    form().CheckBox8->setChecked(true);
    log.clear();
    // UpDown6 sets the count a user seek restores: 0 becomes 3 below.
    form().UpDown6->setPosition(3);
    program->loop().BookmarkRepeatsLeft = 0;
    form().CheckBox1->setChecked(true);

    // A user seek refills the count, emits bookmarkLoopRestart once and starts TimerPeriod.
    seekUser(1000);
    EXPECT_EQ(program->loop().BookmarkRepeatsLeft, 3);
    EXPECT_EQ(log, QStringList({"8"}));
    EXPECT_TRUE(form().TimerPeriod->isActive());

    program->loop().BookmarkRepeatsLeft = 1;
    // SeekLoop marks the change as the loop's own: it seeks but leaves the count alone and emits
    // nothing.
    form().TrackBar1->tag = SeekLoop;
    form().TrackBar1->setValue(2000);
    EXPECT_EQ(mci.Position(), 2000);
    EXPECT_EQ(program->loop().BookmarkRepeatsLeft, 1);
    EXPECT_EQ(log, QStringList({"8"}));
    EXPECT_EQ(form().TrackBar1->tag, SeekLoop); // stays until code sets it again

    program->loop().LoopPaused = true; // a paused loop start keeps its count
    seekUser(3000);
    EXPECT_EQ(program->loop().BookmarkRepeatsLeft, 1);
}

TEST_F(FacadeTest, SeekWhilePlayingKeepsPlayingOnEveryEngine)
{
    for (Engine engine : {Engine::Mci, Engine::Wmp, Engine::Mpc}) {
        start();
        openIn(engine);
        player().Play();
        clock.advance(500);
        seekUser(20000);
        // 3 is the playing state on every engine.
        EXPECT_EQ(player().PlayState(), 3) << int(engine);
        clock.advance(1000);
        // The external engine's position is allowed 60 ms of slack, the others 1 ms.
        EXPECT_NEAR(player().PositionMs(), 21000, engine == Engine::Mpc ? 60 : 1) << int(engine);
        // Ends this pass's program so the next start() builds a fresh one.
        program.reset();
    }
}

TEST_F(FacadeTest, RefreshShowsThePositionWithoutSeeking)
{
    start();
    openIn(Engine::Wmp);
    player().Play();
    clock.advance(1000); // Timer2 ran ten times
    EXPECT_EQ(form().TrackBar1->value(), 1000);
    // The display tag was consumed by the bar's change, which sought nothing.
    EXPECT_EQ(form().TrackBar1->tag, SeekUser);
    EXPECT_TRUE(form().Timer2->isActive());
    EXPECT_EQ(player().PositionMs(), 1000);
}

TEST_F(FacadeTest, ToggleAfterStopContinuesFromTheBarOnTheAudioPlayer)
{
    start();
    openIn(Engine::Mci);
    player().Play();
    clock.advance(3000);
    player().Stop();
    form().TrackBar1->tag = SeekDisplay;
    form().TrackBar1->setValue(10000); // the bar shows another place than the player
    EXPECT_EQ(mci.Position(), 3000);
    // Toggling from stopped starts at the bar's 10000, not the player's 3000.
    player().TogglePlayPause();
    EXPECT_EQ(mci.Mode(), mpPlaying);
    EXPECT_EQ(mci.Position(), 10000);
    player().TogglePlayPause();
    EXPECT_EQ(mci.Mode(), mpPaused);
    player().TogglePlayPause();
    EXPECT_EQ(mci.Mode(), mpPlaying);
}

TEST_F(FacadeTest, StepsPastTheEndsOnEveryEngine)
{
    for (Engine engine : {Engine::Mci, Engine::Wmp, Engine::Mpc}) {
        SCOPED_TRACE(int(engine));
        start();
        openIn(engine);
        // With UpDown1 at 10 a step is 10000 ms here: 55000 steps past the 60000 end, and 20000
        // steps to 30000.
        form().UpDown1->setPosition(10);
        player().SetPositionMs(55000);
        player().StepForward(); // past the end: to the start, stopped
        EXPECT_EQ(player().PositionMs(), 0);
        EXPECT_EQ(player().PlayState(), 1);

        player().SetPositionMs(20000);
        int seeks = 0;
        // Connected after the previous steps, so only the next step's seeks count.
        QObject::connect(&player(), &PlayerFacade::seeked, [&seeks] { ++seeks; });
        player().StepForward();
        EXPECT_EQ(player().PositionMs(), 30000);
        EXPECT_EQ(player().PlayState(), 1);
        EXPECT_EQ(seeks, 1); // one step, one seek for the media-player interface

        player().SetPositionMs(5000);
        player().StepBack(); // past the start: to the start, playing
        EXPECT_EQ(player().PlayState(), 3);
        EXPECT_LE(player().PositionMs(), 60);

        clock.advance(2000);
        player().StepBack(); // while playing: back by the step, still playing
        EXPECT_EQ(player().PlayState(), 3);
        program.reset();
    }
}

TEST_F(FacadeTest, NextAndPrevButtons)
{
    start();
    openIn(Engine::Wmp);
    player().Play();
    player().ButtonClick(MediaButtonBar::Next);
    EXPECT_EQ(player().PlayState(), 2);
    EXPECT_EQ(player().PositionMs(), 60000);
    player().ButtonClick(MediaButtonBar::Prev);
    EXPECT_EQ(player().PlayState(), 1);
    EXPECT_EQ(player().PositionMs(), 0);
    player().ButtonClick(MediaButtonBar::Play);
    EXPECT_EQ(player().PlayState(), 3);
    EXPECT_TRUE(form().TimerPlayNoRefrN->isActive());
}

TEST_F(FacadeTest, AGoneExternalPlayerIsStoppedWhereItWasAndEveryPlayStartsItAgainThere)
{
    start();
    openIn(Engine::Mpc);
    ASSERT_EQ(mpc.starts.size(), 1);
    player().SetPositionMs(12300);
    player().Play();
    const auto gone = [this] {
        external->report(Mpc::RepLoadState, QStringLiteral("0")); // the user closed it, or it was killed
        external->report(Mpc::RepDisconnect, {});
    };
    gone();
    EXPECT_EQ(form().MPCHC->PlayerWindow, 0);
    EXPECT_EQ(player().PlayState(), 1);
    // Gone, the player stays stopped at its last position rather than falling back to 0.
    EXPECT_EQ(player().PositionMs(), 12300);

    // The media interface's and ESC's play, and the Play button.
    player().TogglePlayPause();
    // Each play after the player is gone starts a new player process on the same file.
    ASSERT_EQ(mpc.starts.size(), 2);
    EXPECT_TRUE(mpc.starts[1].contains(QStringLiteral("a.mp3")));
    EXPECT_EQ(player().PlayState(), 3);
    EXPECT_EQ(player().PositionMs(), 12300);
    gone();
    player().SetPositionMs(5000); // a step back while it is gone
    player().ButtonClick(MediaButtonBar::Play);
    ASSERT_EQ(mpc.starts.size(), 3);
    EXPECT_EQ(player().PlayState(), 3);
    // The play resumes where the position was moved while the player was gone.
    EXPECT_EQ(player().PositionMs(), 5000);
}

TEST_F(FacadeTest, MouseOnThePositionBar)
{
    start();
    openIn(Engine::Mci);
    TrackBar *bar = form().TrackBar1;
    bar->resize(770, 20);
    const auto press = [bar](Qt::MouseButton button, int x) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, 5), bar->mapToGlobal(QPointF(x, 5)), button, button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &e);
    };
    press(Qt::LeftButton, 384);
    EXPECT_EQ(mci.Position(), 29999); // halfway along 0 … 59999
    press(Qt::RightButton, 100);
    EXPECT_EQ(mci.Mode(), mpPlaying);
    EXPECT_EQ(mci.Position(), 29999); // a right click toggles, it does not seek
    QMouseEvent move(QEvent::MouseMove, QPointF(760, 5), bar->mapToGlobal(QPointF(760, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    // The hint at x 760 shows the end, 59999, and its distance 59999 − 29999 = 30000 from the
    // current position.
    EXPECT_EQ(bar->toolTip(), " 00:00:59.999   t+00:00:30.000");
    QMouseEvent label(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // A right press on Label5 toggles too, back to paused.
    QCoreApplication::sendEvent(form().Label5, &label);
    EXPECT_EQ(mci.Mode(), mpPaused);
}
