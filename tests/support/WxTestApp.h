#ifndef WXTESTAPP_H
#define WXTESTAPP_H

// A bare toolkit application for window tests that need no main window: the
// toolkit started on the X display, the PNG reader registered, and the
// toolkit's messages on standard error instead of in message boxes, which
// would wait for a click nobody gives. Listing the tests needs no display,
// so the build can discover them anywhere.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/wx.h>

#include "ToolkitLeakSuppressions.h"

// An empty folder of the running test's own, under the system's temporary
// folder.
inline std::filesystem::path FreshTestFolder(std::string const& prefix)
{
    std::filesystem::path const folder =
        std::filesystem::temp_directory_path()
        / (prefix + "-" + std::to_string(getpid()) + "-"
           + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline int RunWxTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "these tests need an X display\n");
        return 1;
    }
    wxTheApp->SetAppName("Quorvale");
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxImage::AddHandler(new wxPNGHandler);
    int const result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}

#endif
