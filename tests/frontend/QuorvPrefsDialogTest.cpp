// The preferences dialog in the real main window: its settings, what OK and
// Cancel do with them, the music they start and stop, and its layout.

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

#include <functional>

#include <wx/radiobox.h>
#include <wx/slider.h>

#include "QuorvPrefsDialog.h"

using namespace boardtest;

namespace {

class PrefsDialogTest : public WindowTest {};

TEST_F(PrefsDialogTest, PreferencesCancelChangesNothingAndOkAppliesAndSavesAtOnce)
{
    // Starts from known values: a volume of 0.5 shows as slider position 50 and Arcade as
    // selection kArcadeGame, which the OK dialog below checks it shows again.
    QuorvPreferences::soundVolume = 0.5;
    QuorvPreferences::gameType = kArcadeGame;
    QuorvPreferences::SavePreferences(false);

    {
        // The edits are made while the dialog is up, and then it is answered with Cancel; shown
        // counts its appearances, so a menu item that opened nothing fails the ASSERT.
        DialogAnswer<QuorvPrefsDialog> cancel(wxID_CANCEL, [](QuorvPrefsDialog* dialog) {
            dialog->soundFXVolumeSlider->SetValue(10);
            dialog->gameTypeRadioBox->SetSelection(kSurvivalGame);
            dialog->playMusicCheckBox->SetValue(true);
        });
        Menu(wxID_PREFERENCES);
        ASSERT_EQ(cancel.shown, 1);
    }
    EXPECT_EQ(QuorvPreferences::soundVolume, 0.5);
    EXPECT_EQ(theGame.mGetGameType(), kArcadeGame);
    // The check box was switched on only inside the cancelled dialog, so both the setting and the
    // title music must stay off.
    EXPECT_FALSE(QuorvPreferences::playMusic);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTitleMusic)) << "Cancel starts no music";

    {
        DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, [](QuorvPrefsDialog* dialog) {
            // The cancelled edits are not what the dialog shows next time.
            EXPECT_EQ(dialog->soundFXVolumeSlider->GetValue(), 50);
            EXPECT_EQ(dialog->gameTypeRadioBox->GetSelection(), kArcadeGame);
            // Slider 57 maps to 0.57 on the 0.0–1.0 volume scale, which the checks below expect in
            // both the setting and the player's gain.
            dialog->soundFXVolumeSlider->SetValue(57);
            dialog->gameTypeRadioBox->SetSelection(kSurvivalGame);
        });
        // Opened through Button this time rather than Menu, so both ways into the dialog are
        // covered.
        Button(wxID_PREFERENCES);
        ASSERT_EQ(ok.shown, 1);
    }
    EXPECT_DOUBLE_EQ(QuorvPreferences::soundVolume, 0.57);
    EXPECT_FLOAT_EQ(gSoundPlayer.mGetGainLevel(), 0.57f);
    EXPECT_EQ(theGame.mGetGameType(), kSurvivalGame);

    // What was saved is what the next run reads.
    QuorvPreferences::soundVolume = 0.0;
    QuorvPreferences::gameType = kArcadeGame;
    // The two values were overwritten just above, so only the store can bring back 0.57 and
    // Survival; OK must already have written them.
    QuorvPreferences::LoadPreferences();
    EXPECT_DOUBLE_EQ(QuorvPreferences::soundVolume, 0.57);
    EXPECT_EQ(QuorvPreferences::gameType, kSurvivalGame);

    // Puts the defaults back in memory and in the store, so later tests start from Arcade at 0.5.
    QuorvPreferences::gameType = kArcadeGame;
    QuorvPreferences::soundVolume = 0.5;
    QuorvPreferences::SavePreferences(false);
}

TEST_F(PrefsDialogTest, EverySliderValueComesBackThroughTheStore)
{
    // Every slider step goes out through ApplyGamePreferences and comes back through
    // LoadPreferences and ShowCurrentPreferences. A conversion that truncated would fail at 57,
    // because 0.57 as a double is just under 0.57, and 56.999… truncates to 56.
    QuorvPrefsDialog* dialog = new QuorvPrefsDialog(frame);
    for (int value = 0; value <= 100; ++value) {
        dialog->soundFXVolumeSlider->SetValue(value);
        dialog->ApplyGamePreferences();
        // -1.0 matches no slider step, so a load that left the old value in place could not pass
        // by chance.
        QuorvPreferences::soundVolume = -1.0;
        QuorvPreferences::LoadPreferences();
        dialog->ShowCurrentPreferences();
        ASSERT_EQ(dialog->soundFXVolumeSlider->GetValue(), value);
    }
    dialog->Destroy();
    QuorvPreferences::soundVolume = 0.5;
    QuorvPreferences::SavePreferences(false);
}

TEST_F(PrefsDialogTest, MusicSwitchedOnInThePreferencesStartsTheMusicOfTheScreen)
{
    auto musicOn = [](QuorvPrefsDialog* dialog) { dialog->playMusicCheckBox->SetValue(true); };

    // At the main menu: the title music, looping.
    {
        DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, musicOn);
        Menu(wxID_PREFERENCES);
    }
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kTitleMusic));
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kInPlayMusic));
    StopAllMusic();

    // During a game: the game's own music, and never the title's beside it.
    QuorvPreferences::playMusic = false;
    // Music is off again, so the new game starts silent and OK in the dialog is what switches it
    // on.
    Menu(kNewGameMenuId);
    {
        DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, [&](QuorvPrefsDialog* dialog) {
            EXPECT_FALSE(dialog->playMusicCheckBox->GetValue())
                << "the dialog shows the setting as it is now";
            musicOn(dialog);
        });
        Menu(wxID_PREFERENCES);
    }
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kInPlayMusic));
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTitleMusic));

    // Switched off: the music stops, and nothing starts.
    {
        DialogAnswer<QuorvPrefsDialog> ok(
            wxID_OK, [](QuorvPrefsDialog* dialog) { dialog->playMusicCheckBox->SetValue(false); });
        Menu(wxID_PREFERENCES);
    }
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kInPlayMusic));
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTitleMusic));

    // Two tracks never play at once. The track of the screen on show plays on
    // alone; one left over from a screen gone by gives way to the music of
    // the screen now shown.
    struct Screen {
        // playing is the track started by hand as though a screen left it behind; afterOk is the
        // one track expected after OK; notPlaying is the track that must then be silent.
        const char* what;
        std::function<void()> reach;
        SoundId playing;
        SoundId afterOk;
        SoundId notPlaying;
    } const screens[] = {
        {"game over",
         [&] {
             Menu(kNewGameMenuId);
             // Esc ends the running game, and Idle runs the board's idle handling before its state
             // is checked.
             Key(WXK_ESCAPE);
             Idle(board);
             ASSERT_EQ(board->GetBoardState(), kBoardGameOver);
         },
         kGameOverMusic, kGameOverMusic, kTitleMusic},
        {"the title, the game-over track still playing", [&] {}, kGameOverMusic, kTitleMusic,
         kGameOverMusic},
        {"level completed",
         [&] {
             Menu(kNewGameMenuId);
             // These four squares are enough to complete the level, as the ASSERT requires.
             Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
         },
         kLevelCompleteMusic, kLevelCompleteMusic, kInPlayMusic},
        {"the next level, the level-complete track still playing",
         [&] {
             Menu(kNewGameMenuId);
             Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             // A click on a square leaves the level-completed screen for the next level's play.
             ClickSquare(5, 5);
             ASSERT_EQ(board->GetBoardState(), kBoardPlaying);
         },
         kLevelCompleteMusic, kInPlayMusic, kLevelCompleteMusic},
    };
    for (Screen const& screen : screens) {
        SCOPED_TRACE(screen.what);
        // Music is off before each screen, so the dialog's OK is what switches it on, whatever an
        // earlier screen left.
        QuorvPreferences::playMusic = false;
        BackToTitle();
        screen.reach();
        // Started by hand, standing for a track the screen left playing.
        gSoundPlayer.mPlaySound(screen.playing, false);
        {
            DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, musicOn);
            Menu(wxID_PREFERENCES);
        }
        EXPECT_TRUE(gSoundPlayer.mIsPlaying(screen.afterOk));
        EXPECT_FALSE(gSoundPlayer.mIsPlaying(screen.notPlaying));
        // Counts the music tracks still playing; exactly one means switching the music on neither
        // added a second track nor silenced them all.
        int playing = 0;
        for (SoundId track : kMusicTracks)
            playing += gSoundPlayer.mIsPlaying(track);
        EXPECT_EQ(playing, 1);
    }
    // Stopped so that tests after this one start with no music.
    StopAllMusic();
}

// Each control 16 pixels inside the dialog's left edge and 16 below the one
// above it; the text and the slider side by side; the OK and Cancel row 16
// inside the right and bottom edges; the slider marks its ticks.
TEST_F(PrefsDialogTest, ThePreferencesDialogKeepsItsBordersAndTicks)
{
    QuorvPrefsDialog* dialog = new QuorvPrefsDialog(frame);
    // The volume label is found by its text, because the dialog keeps no member for it.
    wxWindow* volumeText = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (child->GetLabel() == "Sound effects volume:")
            volumeText = child;
    ASSERT_NE(volumeText, nullptr);
    wxSlider* volume = dialog->soundFXVolumeSlider;
    EXPECT_TRUE(volume->HasFlag(wxSL_AUTOTICKS));
    // GetRight() is the label's last pixel column, so the slider begins right after it at the same
    // top, with no gap between them.
    EXPECT_EQ(volume->GetPosition(),
              wxPoint(volumeText->GetRect().GetRight() + 1, volumeText->GetPosition().y));

    // Starts at the 16-pixel top border, and each row adds its height plus 16; a 30-pixel radio
    // box, for example, puts the label at 16 + 30 + 16 = 62.
    int y = 16;
    for (wxWindow* control : {static_cast<wxWindow*>(dialog->gameTypeRadioBox), volumeText,
                              static_cast<wxWindow*>(dialog->playMusicCheckBox),
                              static_cast<wxWindow*>(dialog->useReticleCheckBox)}) {
        EXPECT_EQ(control->GetPosition(), wxPoint(16, y)) << control->GetLabel();
        // The label shares its row with the slider, so that row is as tall as the taller of the
        // two.
        int const height = control == volumeText
                               ? std::max(volumeText->GetSize().y, volume->GetSize().y)
                               : control->GetSize().y;
        y += height + 16;
    }

    // The button row is the last item of the dialog's sizer; after the loop, y is where it must
    // begin, 16 below the reticle check box.
    wxRect const buttons = dialog->GetSizer()->GetChildren().back()->GetRect();
    wxSize const client = dialog->GetClientSize();
    EXPECT_EQ(buttons.y, y);
    // GetRight() + 1 is the edge just past the buttons, which must sit 16 pixels short of the
    // client width; the same holds for the bottom edge.
    EXPECT_EQ(buttons.GetRight() + 1, client.x - 16);
    EXPECT_EQ(buttons.GetBottom() + 1, client.y - 16);
    dialog->Destroy();
}

// The dialog's own texts and ranges, as the player reads them.
TEST_F(PrefsDialogTest, ThePreferencesDialogNamesItsFourSettings)
{
    QuorvPrefsDialog* dialog = new QuorvPrefsDialog(frame);
    EXPECT_EQ(dialog->GetTitle(), "Preferences");
    // Without a resize border, the player cannot stretch the borders that the layout test
    // measures.
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));

    wxRadioBox* types = dialog->gameTypeRadioBox;
    EXPECT_EQ(types->GetLabel(), "Game type");
    ASSERT_EQ(types->GetCount(), 2u);
    // The choices are indexed by the GameType values themselves, so the selection stands for the
    // game type directly.
    EXPECT_EQ(types->GetString(kArcadeGame), "Arcade (a series of unfortunate levels)");
    EXPECT_EQ(types->GetString(kSurvivalGame), "Survival (how long can you last?)");
    // Two rows for two choices put them in a single column.
    EXPECT_EQ(types->GetRowCount(), 2u) << "the choices stand one above the other";

    wxSlider* volume = dialog->soundFXVolumeSlider;
    EXPECT_EQ(volume->GetMin(), 0);
    EXPECT_EQ(volume->GetMax(), 100);
    // wxSL_LABELS makes the slider show its value and its range of 0 to 100.
    EXPECT_TRUE(volume->HasFlag(wxSL_LABELS));
    bool volumeLabelled = false;
    for (wxWindow* child : dialog->GetChildren())
        volumeLabelled |= child->GetLabel() == "Sound effects volume:";
    EXPECT_TRUE(volumeLabelled);

    EXPECT_EQ(dialog->playMusicCheckBox->GetLabel(), "Play music");
    EXPECT_EQ(dialog->useReticleCheckBox->GetLabel(), "Show location reticle");
    dialog->Destroy();
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
