#ifndef QUORVPICTUREREADAHEAD_H
#define QUORVPICTUREREADAHEAD_H

#include <string>
#include <thread>
#include <vector>

#include <wx/image.h>

// Start-up reads the main window's pictures on a thread of its own while the
// toolkit builds the window, which takes most of start-up and needs none of
// them until its views are made. QuorvCanvas::mLoadBitmap takes each picture
// from here instead of reading it again; the bitmap is still made where it
// is asked for, on the toolkit's thread. A picture the thread could not read
// is not taken, so that reading it as usual fails in the usual way, with the
// toolkit's own message. Only PNG files are read ahead.
class QuorvPictureReadAhead {
public:
    explicit QuorvPictureReadAhead(std::vector<std::string> files);
    // Waits for the thread; whatever was not taken is dropped.
    ~QuorvPictureReadAhead();

    QuorvPictureReadAhead(QuorvPictureReadAhead const&) = delete;
    QuorvPictureReadAhead& operator=(QuorvPictureReadAhead const&) = delete;

    // The picture of the file as read ahead, waiting for the thread first;
    // false when no reading ahead holds it.
    static bool Take(wxString const& file, wxImage& image);

private:
    std::vector<std::string> files;
    std::vector<wxImage> images;
    std::thread reader;
};

#endif
