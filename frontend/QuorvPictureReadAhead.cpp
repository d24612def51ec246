/*
 * Reads a list of PNG files on a thread started by the constructor, each into its own slot of a
 * parallel image vector. The last instance made is kept in a file-wide pointer so that the static
 * Take can find it. Take matches a file by its UTF-8 name, joins the thread before touching any
 * slot, and hands each picture over once. The destructor unregisters the instance and joins the
 * thread.
 */
#include "QuorvPictureReadAhead.h"

#include <fstream>
#include <iterator>
#include <utility>

#include <wx/imagpng.h>
#include <wx/mstream.h>

namespace {

// The one reading ahead of the process, while it lasts.
QuorvPictureReadAhead* gReadAhead = nullptr;

// Quietly, through a reader of its own: the toolkit's list of readers and its
// messages belong to its own thread.
wxImage ReadPicture(std::string const& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    wxImage image;
    // A file that cannot be opened or is empty leaves the image invalid, which Take treats as not
    // read ahead.
    if (!in.bad() && !bytes.empty()) {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxPNGHandler reader;
        if (!reader.LoadFile(&image, stream, false, -1))
            image = wxImage();
    }
    return image;
}

} // namespace

QuorvPictureReadAhead::QuorvPictureReadAhead(std::vector<std::string> names)
    : files(std::move(names)),
      images(files.size())
{
    reader = std::thread([this] {
        for (std::size_t i = 0; i < files.size(); ++i)
            images[i] = ReadPicture(files[i]);
    });
    gReadAhead = this;
}

QuorvPictureReadAhead::~QuorvPictureReadAhead()
{
    if (gReadAhead == this)
        gReadAhead = nullptr;
    if (reader.joinable())
        reader.join();
}

bool QuorvPictureReadAhead::Take(wxString const& file, wxImage& image)
{
    if (gReadAhead == nullptr)
        return false;
    std::string const name = file.utf8_string();
    for (std::size_t i = 0; i < gReadAhead->files.size(); ++i) {
        if (gReadAhead->files[i] != name)
            continue;
        if (gReadAhead->reader.joinable())
            gReadAhead->reader.join();
        if (!gReadAhead->images[i].IsOk())
            return false;
        image = gReadAhead->images[i];
        // The slot is cleared so the picture is handed over only once; a second Take for the same
        // name finds it invalid and returns false.
        gReadAhead->images[i] = wxImage();
        return true;
    }
    return false;
}
