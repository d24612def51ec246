#ifndef QUORVAPP_H
#define QUORVAPP_H

#include <wx/wx.h>

// The application object: brings every service up in its order before the
// event loop runs, and saves the settings after it.
class QuorvApp : public wxApp {
public:
    ~QuorvApp() override;
    // Prepares the player's files and starts the toolkit without OpenGL,
    // which the game never draws with.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;

    // One round of idle events per pass of the main loop; more, when asked
    // for, come through a fresh pass.
    bool ProcessIdle() override;
};

wxDECLARE_APP(QuorvApp);

// Makes the application package's "Contents/Resources" the working folder,
// so that every resource is opened by its bare name. Leaves the working
// folder alone when there is no package.
void SetPathToResourcesFolder();

// The per-user data folder, which holds the high scores: <AppName> in
// $XDG_DATA_HOME, normally ~/.local/share/Quorvale. An unset, empty or
// relative $XDG_DATA_HOME means the default.
wxString UserDataFolder();

// What start-up does for the player's files before the toolkit starts, in
// the folder the game was started in: a relative HOME is made absolute there,
// a relative $XDG_CONFIG_HOME is dropped (relative XDG folders count as
// unset, as for the data folder), and a write beyond a file-size limit fails
// like any other instead of ending the game.
void PreparePlayerFiles();

#endif
