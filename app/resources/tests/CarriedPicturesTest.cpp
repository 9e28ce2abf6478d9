// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <set>
#include <string>

#include "app/resources/ResourceNames.h"
#include "app/resources/WindowResources.h"
#include "app/resources/tests/GuiApplication.h"
#include "common/Error.h"

namespace velmora::resources {
namespace {

// The window asks for its pictures by these exact paths.
TEST(WindowResourcePaths, AreTheOnesTheWindowUses) {
    // Literal paths, not the name constants, so that changing a constant without the window's
    // paths in mind makes this test fail.
    EXPECT_EQ(ToolbarIconPath(0), ":/velmora/icons/icon00.png");
    EXPECT_EQ(ToolbarIconPath(15), ":/velmora/icons/icon15.png");
    EXPECT_EQ(AnimationPath(), ":/velmora/animation.gif");
    EXPECT_EQ(SkinPath(), ":/velmora/skin.qss");
    EXPECT_EQ(ProgramIconPath(), ":/velmora/velmora.png");
    EXPECT_EQ(BrandPreviewPath(brandgui::Brand::Condor), ":/velmora/previews/preview-condor.jpg");
    EXPECT_EQ(BrandPreviewPath(brandgui::Brand::DigiClass),
              ":/velmora/previews/preview-digiclass.jpg");
    EXPECT_EQ(BrandPreviewPath(brandgui::Brand::Fte), ":/velmora/previews/preview-fte.jpg");
    EXPECT_EQ(BrandPreviewPath(brandgui::Brand::Starsat), ":/velmora/previews/preview-starsat.jpg");
    EXPECT_EQ(BrandPreviewPath(brandgui::Brand::Starnet), ":/velmora/previews/preview-starnet.jpg");
}

// The valid range is half open: the count itself is the first index refused at the upper end.
TEST(WindowResourcePaths, RefuseAnIconIndexOutsideTheList) {
    EXPECT_THROW(ToolbarIconPath(-1), Error);
    EXPECT_THROW(ToolbarIconPath(kToolbarIconCount), Error);
}

// Reads a picture and checks its actual format. A mismatch is recorded but does not stop the
// caller; a picture that cannot be read comes back null, which the callers' size checks then
// catch.
QImage LoadAs(const QString& path, const char* format) {
    QImageReader reader(path);
    EXPECT_EQ(reader.format().toStdString(), format) << path.toStdString();
    return reader.read();
}

TEST(ToolbarIcons, AreSixteenDistinctDrawnPngsOf16Pixels) {
    std::set<QByteArray> seen;
    for (int index = 0; index < kToolbarIconCount; ++index) {
        SCOPED_TRACE(index);
        const QImage icon = LoadAs(ToolbarIconPath(index), "png");
        ASSERT_EQ(icon.size(), QSize(16, 16));
        ASSERT_TRUE(icon.hasAlphaChannel());
        // Counts fully opaque and fully transparent pixels among the 256. Partly transparent edge
        // pixels count as neither.
        int opaque = 0;
        int clear = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int alpha = qAlpha(icon.pixel(x, y));
                opaque += alpha == 255;
                clear += alpha == 0;
            }
        }
        // A glyph on a see-through ground: enough ink to read, and ground around it.
        EXPECT_GE(opaque, 24);
        EXPECT_GE(clear, 8);
        // One common pixel layout, so that the bytes compared reflect the picture and not how its
        // PNG stored it: 16 by 16 pixels at 4 bytes make 1024 bytes.
        const QImage normal = icon.convertToFormat(QImage::Format_ARGB32);
        seen.insert(
            QByteArray(reinterpret_cast<const char*>(normal.constBits()), normal.sizeInBytes()));
    }
    // The set drops duplicates, so two identical icons would leave it smaller than the count.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kToolbarIconCount));
}

TEST(BrandPreviews, AreJpegsOfTheirSizesEachInItsOwnColours) {
    // Collects one coarse title colour per brand; two brands sharing one would make the set too
    // small.
    std::set<QRgb> titleColours;
    for (const BrandPreview& preview : kBrandPreviews) {
        SCOPED_TRACE(std::string(brandgui::NameOf(preview.brand)));
        const QImage picture = LoadAs(BrandPreviewPath(preview.brand), "jpeg");
        ASSERT_EQ(picture.size(), QSize(preview.width, preview.height));
        // Just below the top edge, left of any lettering: the brand's title colour.
        const QRgb title = picture.pixel(2, 2);
        // Dividing by 32 leaves eight steps per channel, which absorbs much of the small colour
        // drift of JPEG. 200 and 210 both become 6, so title colours must differ by more than such
        // a small shift to count as distinct.
        titleColours.insert(qRgb(qRed(title) / 32, qGreen(title) / 32, qBlue(title) / 32));
    }
    EXPECT_EQ(titleColours.size(), kBrandPreviews.size());
}

TEST(ProgramIcon, IsA64PixelPng) {
    EXPECT_EQ(LoadAs(ProgramIconPath(), "png").size(), QSize(64, 64));
}

TEST(Animation, IsALoopingGifOf40FramesAt63By27) {
    QImageReader reader(AnimationPath());
    EXPECT_EQ(reader.format(), "gif");
    EXPECT_EQ(reader.size(), QSize(kAnimationWidth, kAnimationHeight));
    EXPECT_EQ(reader.imageCount(), 40);
    EXPECT_EQ(reader.loopCount(), -1);  // forever

    std::set<QByteArray> distinct;
    // Each read moves the reader on to the next frame, so the loop walks the animation once from
    // start to end.
    for (int frame = 0; frame < 40; ++frame) {
        // At 4 bytes per pixel a row is 252 bytes with no padding, so the byte comparison sees
        // pixels only.
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(63, 27)) << "frame " << frame;
        EXPECT_GT(reader.nextImageDelay(), 0);
        distinct.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    // Stricter than comparing neighbours: a frame that repeats any earlier one also fails.
    EXPECT_EQ(distinct.size(), 40u) << "every frame moves the picture on";
}

TEST(Animation, PlaysAsAMovieThatStartsOverAfterTheLastFrame) {
    // The application object must exist before the movie is created.
    GuiApplication();
    QMovie movie(AnimationPath());
    ASSERT_TRUE(movie.isValid());
    EXPECT_EQ(movie.frameCount(), 40);
    EXPECT_EQ(movie.loopCount(), -1);
    // The first jump lands on frame 0, so 40 jumps visit frames 0 to 39 in order.
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_TRUE(movie.jumpToNextFrame());
        EXPECT_EQ(movie.currentFrameNumber(), frame);
        EXPECT_EQ(movie.currentImage().size(), QSize(63, 27));
    }
    // The 41st jump has to wrap round to the first frame instead of reporting the end.
    ASSERT_TRUE(movie.jumpToNextFrame());
    EXPECT_EQ(movie.currentFrameNumber(), 0);
}

}  // namespace
}  // namespace velmora::resources
