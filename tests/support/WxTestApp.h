#ifndef WXTESTAPP_H
#define WXTESTAPP_H

// A bare toolkit application for window tests that need no main window: the
// toolkit started on the X display, the PNG reader registered, and the
// toolkit's messages on standard error instead of in message boxes, which
// would wait for a click nobody gives. Listing the tests needs no display,
// so the build can discover them anywhere.

#include <gtest/gtest.h>

#include <cstdio>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/wx.h>

#include "ToolkitLeakSuppressions.h"

// `app` is the application object the tests run under; a plain one when null.
inline int RunWxTests(int argc, char** argv, wxApp* app = nullptr)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) {
        delete app;
        return RUN_ALL_TESTS();
    }

    wxApp::SetInstance(app != nullptr ? app : new wxApp);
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
