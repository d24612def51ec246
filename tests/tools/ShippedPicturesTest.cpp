// The committed pictures as the game needs them: the squares and screens fit
// the board, the pause screen hides it, every atom the tube shows stays in
// its glass, and the screens decode without unfiltering. The picture tool's
// own test sees that they are what the tool draws.

#include "WxTestApp.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/mstream.h>
#include <wx/zstream.h>

#include "QuorvCanvas.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

const char* const kStrips[4] = {"atoms.png", "atoms_full.png", "atoms_imm.png",
                                "atoms_imm_full.png"};

// The game's own pictures: squares with real transparency, every screen the
// size of the board, a tube with room for five atoms.
TEST(ShippedPictures, TheGamesPicturesFitTheBoard)
{
    fs::current_path(QUORV_RESOURCES_DIR);
    QuorvCanvas::mDeleteBitmaps();
    QuorvCanvas::mLoadBitmaps();
    ASSERT_TRUE(QuorvCanvas::bitmapsValid);
    wxSize const square = QuorvCanvas::squareSize;
    EXPECT_EQ(square, wxSize(60, 60));

    wxBitmap* const singles[] = {
        QuorvCanvas::mysteryAtomImage,    QuorvCanvas::radioactiveAtomImage,
        QuorvCanvas::speedupAtomImage,    QuorvCanvas::pauseTestTubeAtomImage,
        QuorvCanvas::clearBoardAtomImage, QuorvCanvas::morphAtomImage,
        QuorvCanvas::bonusMultImages[0],  QuorvCanvas::bonusMultImages[1],
        QuorvCanvas::bonusMultImages[2]};
    for (wxBitmap* single : singles) {
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->GetSize(), square);
    }
    for (int i = 0; i < 4; ++i) {
        wxImage const piece = QuorvCanvas::atomImages[i].ConvertToImage();
        ASSERT_TRUE(piece.HasAlpha());
        EXPECT_EQ(piece.GetAlpha(0, 0), 0) << "square " << i << " hides the board";
        EXPECT_EQ(piece.GetAlpha(square.x / 2, square.y / 2), 255);
    }

    for (const char* screen : {"title.png", "game_over.png", "game_paused.png",
                               "level_completed.png", "help.png", "high_scores.png"}) {
        std::unique_ptr<wxBitmap> picture(QuorvCanvas::mLoadBitmap(screen));
        ASSERT_NE(picture, nullptr) << screen;
        EXPECT_EQ(picture->GetSize(), wxSize(10 * square.x, 9 * square.y)) << screen;
    }
    for (const char* piece : {"atom_block.png", "reticle.png"}) {
        std::unique_ptr<wxBitmap> picture(QuorvCanvas::mLoadBitmap(piece));
        ASSERT_NE(picture, nullptr) << piece;
        EXPECT_EQ(picture->GetSize(), square) << piece;
    }
    std::unique_ptr<wxBitmap> tube(QuorvCanvas::mLoadBitmap("test_tube.png"));
    ASSERT_NE(tube, nullptr);
    EXPECT_GE(tube->GetWidth(), square.x);
    EXPECT_GE(tube->GetHeight(), 5 * square.y + 13);
    for (const char* button :
         {"test_tube-sm.png", "but-new_game.png", "but-options.png", "but-help.png",
          "but-high_scores.png", "but-exit.png", "but-vote.png", "but-main_menu.png"}) {
        std::unique_ptr<wxBitmap> picture(QuorvCanvas::mLoadBitmap(button));
        EXPECT_NE(picture, nullptr) << button;
    }
    QuorvCanvas::mDeleteBitmaps();
}

// A pause is no time to study the board: its screen leaves nothing of it
// showing through.
TEST(ShippedPictures, ThePauseScreenHidesTheWholeBoard)
{
    wxImage const paused((fs::path(QUORV_RESOURCES_DIR) / "game_paused.png").string(),
                         wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(paused.IsOk());
    EXPECT_FALSE(paused.HasMask());
    int seeThrough = 0;
    if (paused.HasAlpha())
        for (int y = 0; y < paused.GetHeight(); ++y)
            for (int x = 0; x < paused.GetWidth(); ++x)
                seeThrough += paused.GetAlpha(x, y) < 255;
    EXPECT_EQ(seeThrough, 0);
}

// The tube draws its atoms under its own picture, in five slots a square
// apart from y = 13. Whatever of an atom lies outside the glass, or under
// its wall, shows as a piece of the atom sticking out of the tube.
TEST(ShippedPictures, EveryAtomTheTubeShowsStaysInsideItsGlass)
{
    fs::path const resources(QUORV_RESOURCES_DIR);
    wxImage const tube((resources / "test_tube.png").string(), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(tube.IsOk());
    ASSERT_TRUE(tube.HasAlpha());
    int const width = tube.GetWidth(), height = tube.GetHeight();

    // The wall is where the picture is at least half opaque; what the
    // picture's edges reach without crossing it is outside.
    auto wall = [&](int x, int y) { return tube.GetAlpha(x, y) >= 128; };
    std::vector<bool> outside(std::size_t(width * height), false);
    std::vector<wxPoint> todo;
    for (int x = 0; x < width; ++x)
        todo.insert(todo.end(), {wxPoint(x, 0), wxPoint(x, height - 1)});
    for (int y = 0; y < height; ++y)
        todo.insert(todo.end(), {wxPoint(0, y), wxPoint(width - 1, y)});
    while (!todo.empty()) {
        wxPoint const p = todo.back();
        todo.pop_back();
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height
            || outside[std::size_t(p.y * width + p.x)] || wall(p.x, p.y))
            continue;
        outside[std::size_t(p.y * width + p.x)] = true;
        todo.insert(todo.end(), {wxPoint(p.x + 1, p.y), wxPoint(p.x - 1, p.y),
                                 wxPoint(p.x, p.y + 1), wxPoint(p.x, p.y - 1)});
    }
    auto insideTheGlass = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && !outside[std::size_t(y * width + x)]
               && !wall(x, y);
    };

    // Every square the tube can show: the four strips' squares, the three
    // pictures that stand alone and the six overlays.
    int const side = 60;
    std::vector<std::pair<std::string, wxImage>> pieces;
    for (const char* strip : kStrips) {
        wxImage const whole((resources / strip).string(), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(whole.IsOk()) << strip;
        for (int i = 0; i < 4; ++i)
            pieces.emplace_back(std::string(strip) + " square " + std::to_string(i),
                                whole.GetSubImage(wxRect(i * side, 0, side, side)));
    }
    for (const char* single : {"mystery_atom.png", "radioactive_atom.png", "morph_atom.png",
                               "speedup_atom.png", "pause_tube_atom.png", "clear_board_atom.png",
                               "x2_bonus.png", "x3_bonus.png", "x4_bonus.png"}) {
        pieces.emplace_back(single, wxImage((resources / single).string(), wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(pieces.back().second.IsOk()) << single;
    }

    for (auto const& [name, piece] : pieces) {
        ASSERT_TRUE(piece.HasAlpha()) << name;
        for (int k = 0; k < 5; ++k) {
            int const top = (4 - k) * side + 13;
            int stickingOut = 0;
            wxPoint first;
            for (int y = 0; y < piece.GetHeight(); ++y)
                for (int x = 0; x < piece.GetWidth(); ++x)
                    if (piece.GetAlpha(x, y) > 0 && !insideTheGlass(x, top + y))
                        if (stickingOut++ == 0)
                            first = wxPoint(x, y);
            EXPECT_EQ(stickingOut, 0) << name << " in slot " << k << ", first at (" << first.x
                                      << ", " << first.y << ") of its square";
        }
    }
}

// The six screens are most of what start-up decodes: stored with the filter
// "none" on every row, they cost no unfiltering.
TEST(ShippedPictures, TheScreensAreStoredUnfiltered)
{
    for (const char* screen : {"title.png", "game_over.png", "game_paused.png",
                               "level_completed.png", "help.png", "high_scores.png"}) {
        SCOPED_TRACE(screen);
        std::string const file = ReadWholeFile(fs::path(QUORV_RESOURCES_DIR) / screen);
        auto number = [&](std::size_t at) {
            return std::uint32_t(std::uint8_t(file[at])) << 24
                   | std::uint32_t(std::uint8_t(file[at + 1])) << 16
                   | std::uint32_t(std::uint8_t(file[at + 2])) << 8
                   | std::uint32_t(std::uint8_t(file[at + 3]));
        };
        std::uint32_t width = 0, height = 0, bytesPerPixel = 0;
        std::string compressed;
        for (std::size_t at = 8; at + 8 <= file.size();) {
            std::uint32_t const length = number(at);
            std::string const kind = file.substr(at + 4, 4);
            ASSERT_LE(at + 12 + length, file.size());
            if (kind == "IHDR") {
                width = number(at + 8);
                height = number(at + 12);
                ASSERT_EQ(file[at + 16], 8) << "bits per sample";
                std::uint8_t const colourType = std::uint8_t(file[at + 17]);
                ASSERT_TRUE(colourType == 2 || colourType == 6) << int(colourType);
                bytesPerPixel = colourType == 2 ? 3 : 4;
                ASSERT_EQ(file[at + 20], 0) << "interlaced";
            }
            if (kind == "IDAT")
                compressed += file.substr(at + 8, length);
            at += 12 + length;
        }
        ASSERT_GT(width, 0u);

        wxMemoryInputStream packed(compressed.data(), compressed.size());
        wxZlibInputStream unpacked(packed, wxZLIB_ZLIB);
        std::vector<char> row(1 + width * bytesPerPixel);
        int filtered = 0;
        for (std::uint32_t y = 0; y < height; ++y) {
            unpacked.Read(row.data(), row.size());
            ASSERT_EQ(unpacked.LastRead(), row.size()) << "row " << y;
            filtered += row[0] != 0;
        }
        EXPECT_EQ(filtered, 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWxTests(argc, argv);
}
