#include "QuorvApp.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "CoreFoundation.h"
#include "LaunchServices.h"
#include "QuorvCanvas.h"
#include "QuorvFrame.h"
#include "QuorvPictureReadAhead.h"
#include "QuorvPreferences.h"
#include "tGameDataFiles.h"
#include "tGameSoundFiles.h"
#include "tHighScoresHandler.h"
#include "tQuorvGame.h"
#include "tQuorvHighScore.h"
#include "tRandomNumberGenerator.h"
#include "tSoundPlayer.h"

namespace {

// A picture that failed to load is never drawn in its place: the player is
// told which file it is, and the program ends.
void ReportMissingPicture(wxString const& file)
{
    wxString const message = wxString::Format(
        "Quorvale cannot start: the picture \"%s\" is missing or cannot be read in the "
        "resources folder %s.",
        file, wxGetCwd());
    std::fprintf(stderr, "%s\n", static_cast<const char*>(message.utf8_str()));
    wxMessageBox(message, "Quorvale", wxOK | wxICON_ERROR);
}

// While the pictures load, the toolkit's own messages about them go to
// standard error: a missing picture is reported once, in the program's own
// words, not again in a log window behind it.
class PictureMessagesToStandardError {
public:
    PictureMessagesToStandardError() : previous(wxLog::SetActiveTarget(new wxLogStderr)) {}
    ~PictureMessagesToStandardError() { delete wxLog::SetActiveTarget(previous); }

private:
    wxLog* previous;
};

// Opening the audio device and reading the effects into it takes as long as
// building much of the window, which needs no sound: it runs beside the
// window on a thread of its own, and the first use of the sound player after
// it waits for it. Until then nothing else calls the sound player, so to every
// caller it has started and preloaded in its place in the order.
class SoundStartUp {
public:
    SoundStartUp()
        : worker([] {
              gSoundPlayer.mInit(nullptr, nullptr);
              tGameSoundFiles::mPreload(gSoundPlayer, "");
          })
    {
    }
    ~SoundStartUp() { Finish(); }

    void Finish()
    {
        if (worker.joinable())
            worker.join();
    }

private:
    std::thread worker;
};

} // namespace

void SetPathToResourcesFolder()
{
    static const char kResources[] = "/Contents/Resources";
    char path[256];

    CFBundleRef mainBundle = CFBundleGetMainBundle();
    if (!mainBundle) {
        std::printf("can't find main Bundle.\n");
        return;
    }
    CFURLRef fileURL = CFBundleCopyBundleURL(mainBundle);
    if (!fileURL) {
        std::printf("can't find fileURL\n");
        return;
    }
    CFStringRef filePath = CFURLCopyFileSystemPath(fileURL, kCFURLPOSIXPathStyle);
    if (!filePath) {
        CFRelease(fileURL);
        std::printf("Can't copy file system path.\n");
        return;
    }

    // The buffer keeps room for the suffix, so appending it cannot overrun.
    // A package deeper than that, or under a name outside ASCII, is still
    // found: its path is taken whole, as the file system spells it.
    std::string resources;
    if (CFStringGetCString(filePath, path, sizeof path - (sizeof kResources - 1),
                           kCFStringEncodingASCII)) {
        resources = std::string(path) + kResources;
    } else {
        std::vector<char> whole(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(
                                    CFStringGetLength(filePath), kCFStringEncodingUTF8))
                                + 1);
        if (CFStringGetCString(filePath, whole.data(), static_cast<CFIndex>(whole.size()),
                               kCFStringEncodingUTF8))
            resources = std::string(whole.data()) + kResources;
    }

    CFRelease(fileURL);
    CFRelease(filePath);
    // Should the change fail, start-up goes on in the old folder and each
    // resource reports its own failure to open.
    std::error_code failed;
    if (!resources.empty())
        std::filesystem::current_path(resources, failed);
}

wxString UserDataFolder()
{
    // The toolkit keeps its data folder at ~/.<AppName> even under the XDG
    // file layout, so the base directory for data is looked up here.
    wxString base;
    if (!wxGetEnv("XDG_DATA_HOME", &base) || !wxIsAbsolutePath(base))
        base = wxFileName::GetHomeDir() + "/.local/share";
    return wxFileName(base, wxAppConsole::GetInstance()->GetAppName()).GetFullPath();
}

// Runs before the toolkit starts, so it asks the C library alone: names are
// taken as the bytes they are, whatever the locale will be.
void PreparePlayerFiles()
{
    std::signal(SIGXFSZ, SIG_IGN);

    // Otherwise the scores and settings would be looked for inside the
    // game's package once start-up has changed into its resources folder.
    char const* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0' && home[0] != '/') {
        std::error_code failed;
        std::string const startFolder = std::filesystem::current_path(failed).string();
        if (!startFolder.empty())
            setenv("HOME", (startFolder + "/" + home).c_str(), 1);
    }
    char const* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] != '/')
        unsetenv("XDG_CONFIG_HOME");
}

QuorvApp::~QuorvApp()
{
}

// The environment is settled here, before the toolkit starts its threads:
// setting or dropping a variable while another thread reads one is not safe.
//
// As it opens the display, GTK looks for OpenGL, which loads Mesa and its
// compiler: about a hundred milliseconds and fifty megabytes before the first
// picture, for a game that draws nothing with it. It is told not to; the
// setting stays in the game and is kept from the programs the game starts,
// such as the browser of the vote page. A player's own GDK_GL setting is left
// as it is, for the game and for them.
bool QuorvApp::Initialize(int& argc, wxChar** argv)
{
    PreparePlayerFiles();
    static char const kGLSetting[] = "GDK_GL";
    if (std::getenv(kGLSetting) == nullptr) {
        setenv(kGLSetting, "disable", 1);
        QuorvLSWithholdSetting(kGLSetting);
    }
    return wxApp::Initialize(argc, argv);
}

bool QuorvApp::OnInit()
{
    // The name of the settings file and of the per-user data folder.
    SetAppName("Quorvale");
    QuorvPreferences::UseXdgFileLayout();

    SetPathToResourcesFolder();
    SoundStartUp sound;
    // The pictures the main window reads as it is built, in that order.
    QuorvPictureReadAhead windowPictures(
        {"atom_block.png", "reticle.png", "title.png", "but-new_game.png", "but-options.png",
         "but-help.png", "but-high_scores.png", "but-exit.png", "but-vote.png", "but-main_menu.png",
         "test_tube.png", "test_tube-sm.png"});
    theRNG.mInit(static_cast<int>(std::time(nullptr)));

    {
        // A data folder that cannot be made is not reported, least of all in
        // a box before the window: the high-score handler copes with a
        // folder it cannot write.
        wxLogNull quiet;
        wxFileName::Mkdir(UserDataFolder(), 0777, wxPATH_MKDIR_FULL);
    }
    theHighScores.mInit(2, 5, UserDataFolder().utf8_string(), "A winner is you!",
                        tQuorvHighScore::mQuorvHighScoreObject);

    wxImage::AddHandler(new wxPNGHandler);
    wxString missingStrip;
    {
        PictureMessagesToStandardError toStandardError;
        missingStrip = QuorvCanvas::mLoadBitmaps();
    }
    if (!missingStrip.empty()) {
        ReportMissingPicture(missingStrip);
        QuorvCanvas::mDeleteBitmaps();
        return false;
    }

    tGameDataFiles::mLoad(theGame, "");

    QuorvFrame* frame;
    {
        PictureMessagesToStandardError toStandardError;
        frame = new QuorvFrame("Quorvale", wxPoint(50, 50), wxSize(550, 340));
    }
    if (!frame->MissingPicture().empty()) {
        ReportMissingPicture(frame->MissingPicture());
        frame->Destroy();
        QuorvCanvas::mDeleteBitmaps();
        return false;
    }
    sound.Finish();
    // A track is otherwise first opened when it plays, and a damaged one
    // would end the program then: at the game-over music, say, with the
    // game's score and settings still unsaved.
    tGameSoundFiles::mCheckMusic("");
    frame->Show(true);
    SetTopWindow(frame);

    QuorvPreferences::LoadPreferences();
    if (QuorvPreferences::playMusic)
        gSoundPlayer.mPlaySound(kTitleMusic, true);
    return true;
}

// While a game is active the views ask for more idle events and request
// repaints on every one. Left to itself, the toolkit runs the next round
// inside the same dispatch of its idle source, after asking GLib whether
// anything else waits (gtk_events_pending). That nested, non-dispatching pass
// of the main loop takes a reference to each source it finds ready, such as
// the frame clock's pending paint, and the dispatch it runs inside drops that
// list without releasing them (GLib 2.74): every painted frame then leaves a
// dead source behind, which each later pass of the main loop walks again, so
// the loop slows and the heap grows for as long as the program runs. Handing
// the next round to a fresh idle source instead lets the main loop itself
// dispatch the paint and the following idle event, with no nested pass.
bool QuorvApp::ProcessIdle()
{
    if (wxApp::ProcessIdle())
        wxWakeUpIdle();
    return false;
}

int QuorvApp::OnExit()
{
    theHighScores.mSaveUnsaved();
    QuorvPreferences::SavePreferences(true);
    QuorvCanvas::mDeleteBitmaps();
    return 0;
}
