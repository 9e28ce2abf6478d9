// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/QtDialogs.h"
#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/ViewStack.h"
#include "app/window/WindowGeometry.h"
#include "common/testing/TestFiles.h"
#include "logo/StretchJpeg.h"
#include "logo/StretchPicture.h"
#include "logo/tests/support/TestJpeg.h"
#include "logo/tests/support/TestPng.h"

namespace velmora::app::testing {
namespace {

using logo::testing::ColourDistance;
using logo::testing::QuadrantJpeg;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// What a quality-90 round trip may change in a flat area of colour.
constexpr int kFlatAreaLoss = 10;

// One picture slot as the tests see it: its name and number.
struct SlotControls {
    std::string_view name;
    int slot;
};

constexpr SlotControls kSlot1{"slot 1", 1};
constexpr SlotControls kSlot2{"slot 2", 2};

// Each slot, with the other one.
struct SlotPair {
    SlotControls picked;
    SlotControls other;
};
constexpr SlotPair kSlotPairs[] = {{kSlot1, kSlot2}, {kSlot2, kSlot1}};

// What the pickers may change: the path fields, the previews' pictures and which of the
// three logo pictures is shown.
struct PreviewState {
    QString path1, path2;
    qint64 picture14, picture15;
    bool shown14, shown15, shown16;

    bool operator==(const PreviewState&) const = default;
};

class PicturePickersTest : public WindowTest {
  protected:
    void SetUp() override {
        Start();
        // The logo view, which offers the jpg action.
        Find<ViewStack>(Window(), QStringLiteral("viewArea"))->show(View::Logo);
        LogoFrame(Window())->show();
    }

    std::string Write(std::string_view name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = temp_.file(name);
        WriteFile(path, bytes);
        return path;
    }

    // Runs the jpg action offered for the slot (the logo view offers it; here it is simply
    // offered) with the open dialog answering `choice`.
    void Pick(const SlotControls& slot, std::optional<std::string> choice) {
        dialogs_.fileChoices.push_back(choice ? std::optional(QString::fromStdString(*choice))
                                              : std::nullopt);
        LogoCommands(Window()).offerPicture(slot.slot);
        ActionNamed(Window(), "choosePicture")->trigger();
        EXPECT_TRUE(dialogs_.fileChoices.empty());
    }

    PreviewState State() {
        MainWindow& f = Window();
        return {LogoCommands(f).chosenPicture(1),
                LogoCommands(f).chosenPicture(2),
                PicturePreview(f, 2)->pixmap().cacheKey(),
                PicturePreview(f, 1)->pixmap().cacheKey(),
                PicturePreview(f, 2)->isVisible(),
                PicturePreview(f, 1)->isVisible(),
                LogoPicture(f)->isVisible()};
    }

    QLabel* Preview(const SlotControls& slot) { return PicturePreview(Window(), slot.slot); }
    QImage Shown(const SlotControls& slot) { return Preview(slot)->pixmap().toImage(); }

    // Both slots hold a picture, slot 2's shown last, and the decoded logo is up as well.
    void PickBothSlots() {
        Pick(kSlot1, Write("first.jpg", QuadrantJpeg(200, 100)));
        Pick(kSlot2, Write("second.jpg", QuadrantJpeg(30, 60)));
        LogoPicture(Window())->show();
        ASSERT_TRUE(dialogs_.errors.empty());
    }
};

// The quadrant picture as PNG file bytes, written by Qt's PNG writer.
std::vector<std::uint8_t> QuadrantPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const logo::testing::Colour c = logo::testing::QuadrantColour(x, y, width, height);
            image.setPixelColor(x, y, QColor(c.red, c.green, c.blue));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return {bytes.begin(), bytes.end()};
}

// The quadrants of a picture stretched into the preview keep their colours and places.
void ExpectQuadrants(const QImage& image) {
    for (const logo::testing::Quadrant& quadrant : logo::testing::kQuadrants) {
        const int x = image.width() / 4 + (quadrant.right ? image.width() / 2 : 0);
        const int y = image.height() / 4 + (quadrant.bottom ? image.height() / 2 : 0);
        const QColor seen = image.pixelColor(x, y);
        const logo::testing::Colour colour{static_cast<std::uint8_t>(seen.red()),
                                           static_cast<std::uint8_t>(seen.green()),
                                           static_cast<std::uint8_t>(seen.blue())};
        EXPECT_LE(ColourDistance(colour, quadrant.colour), kFlatAreaLoss)
            << "quadrant at " << x << ", " << y;
    }
}

TEST_F(PicturePickersTest, CancellingTheDialogChangesNothing) {
    PickBothSlots();
    for (const SlotControls& slot : {kSlot1, kSlot2}) {
        SCOPED_TRACE(std::string(slot.name));
        const PreviewState before = State();
        Pick(slot, std::nullopt);
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

TEST_F(PicturePickersTest, CancellingBeforeAnyPictureLeavesThePreviewsHidden) {
    const PreviewState before = State();
    Pick(kSlot1, std::nullopt);
    Pick(kSlot2, std::nullopt);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(before.shown14 || before.shown15);
    EXPECT_TRUE(before.path1.isEmpty() && before.path2.isEmpty());
}

TEST_F(PicturePickersTest, ShowsThePictureStretchedToThePreviewAndLeavesTheOtherSlotAlone) {
    for (const SlotPair& pair : kSlotPairs) {
        SCOPED_TRACE(std::string(pair.picked.name));
        PickBothSlots();
        const QString otherPath = LogoCommands(Window()).chosenPicture(pair.other.slot);
        const qint64 otherPicture = Preview(pair.other)->pixmap().cacheKey();
        const std::size_t titles = dialogs_.openDialogTitles.size();

        // A portrait picture, squeezed to fill the landscape preview.
        const std::string path = Write("portrait.jpg", QuadrantJpeg(1000, 2000));
        Pick(pair.picked, path);

        EXPECT_TRUE(dialogs_.errors.empty());
        ASSERT_EQ(dialogs_.openDialogTitles.size(), titles + 1);
        EXPECT_EQ(dialogs_.openDialogTitles.back(), QStringLiteral("openFile(jpg)"));
        EXPECT_EQ(LogoCommands(Window()).chosenPicture(pair.picked.slot),
                  QString::fromStdString(path));
        EXPECT_TRUE(Preview(pair.picked)->isVisible());
        EXPECT_FALSE(Preview(pair.other)->isVisible());
        EXPECT_FALSE(LogoPicture(Window())->isVisible());
        const QImage shown = Shown(pair.picked);
        EXPECT_EQ(shown.size(), kLogoPictureBox.size());
        ExpectQuadrants(shown);
        // Shown at its own size, filling the preview box.
        EXPECT_EQ(Preview(pair.picked)->size(), shown.size());

        EXPECT_EQ(LogoCommands(Window()).chosenPicture(pair.other.slot), otherPath);
        EXPECT_EQ(Preview(pair.other)->pixmap().cacheKey(), otherPicture);
    }
}

// Both dialogs offer JPEG and PNG pictures.
TEST_F(PicturePickersTest, TheDialogsOfferJpegAndPngPictures) {
    for (const int slot : {1, 2}) {
        const OpenDialogState& dialog = LogoCommands(Window()).pictureDialog(slot);
        EXPECT_EQ(QtFileFilter(dialog.Filter), QStringLiteral("Pictures (*.jpg *.jpeg *.png)"));
    }
}

// A PNG picture is stretched to the preview as a JPEG is; it is known by its content, so a
// PNG named .jpg is shown too.
TEST_F(PicturePickersTest, APngPictureIsShownStretchedToThePreview) {
    for (const SlotPair& pair : kSlotPairs) {
        for (const std::string_view name : {"portrait.png", "portrait.jpg"}) {
            SCOPED_TRACE(std::string(pair.picked.name) + ", " + std::string(name));
            PickBothSlots();
            const std::string path = Write(name, QuadrantPng(100, 200));
            Pick(pair.picked, path);

            EXPECT_TRUE(dialogs_.errors.empty());
            EXPECT_EQ(LogoCommands(Window()).chosenPicture(pair.picked.slot),
                      QString::fromStdString(path));
            EXPECT_TRUE(Preview(pair.picked)->isVisible());
            EXPECT_FALSE(Preview(pair.other)->isVisible());
            const QImage shown = Shown(pair.picked);
            EXPECT_EQ(shown.size(), kLogoPictureBox.size());
            ExpectQuadrants(shown);
        }
    }
}

TEST_F(PicturePickersTest, AnotherPictureReplacesTheSlotsPreviewAndTheSameOneLooksTheSame) {
    const std::string first = Write("first.jpg", QuadrantJpeg(640, 480));
    const std::string second =
        Write("second.jpg", logo::testing::EncodeTestJpeg(50, 50, [](int, int) {
                  return logo::testing::Colour{0, 0, 0};
              }));
    Pick(kSlot1, first);
    const QImage firstLook = Shown(kSlot1);
    Pick(kSlot1, second);
    EXPECT_NE(Shown(kSlot1), firstLook);
    EXPECT_EQ(LogoCommands(Window()).chosenPicture(1), QString::fromStdString(second));
    Pick(kSlot1, first);
    EXPECT_EQ(Shown(kSlot1), firstLook);
    EXPECT_EQ(LogoCommands(Window()).chosenPicture(1), QString::fromStdString(first));
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A file the codecs refuse, or that is neither a JPEG nor a PNG picture: the reason in the
// error box, the new path kept (the insertion will refuse the file in turn), the previews as
// they were.
TEST_F(PicturePickersTest, AFileThatIsNoPictureShowsTheReasonAndKeepsThePreviews) {
    const std::vector<std::uint8_t> jpeg = QuadrantJpeg(320, 240);
    const std::vector<std::uint8_t> png = QuadrantPng(320, 240);
    struct Case {
        std::string_view name;
        std::vector<std::uint8_t> bytes;
        std::string_view message;
    };
    const Case cases[] = {
        {"signature.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "read beyond end of data"},
        {"half.png",
         {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)},
         "Cannot read the PNG picture"},
        {"empty.jpg", {}, "neither a JPEG nor a PNG picture (it is empty)"},
        {"text.jpg",
         {'G', 'I', 'F', '8', '9', 'a'},
         "neither a JPEG nor a PNG picture (it starts with 0x47 0x49)"},
        {"half.jpg",
         {jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)},
         "Premature end of JPEG file"},
    };
    PickBothSlots();
    for (const SlotPair& pair : kSlotPairs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pair.picked.name) + ", " + std::string(c.name));
            dialogs_.errors.clear();
            const PreviewState before = State();
            const std::string path = Write(c.name, c.bytes);
            Pick(pair.picked, path);

            ASSERT_EQ(dialogs_.errors.size(), 1u);
            EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(path)))
                << dialogs_.errors[0].toStdString();
            EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromUtf8(c.message)))
                << dialogs_.errors[0].toStdString();
            PreviewState expected = before;
            (pair.picked.slot == 1 ? expected.path1 : expected.path2) =
                QString::fromStdString(path);
            EXPECT_EQ(State(), expected);
        }
    }
}

TEST_F(PicturePickersTest, AFolderChosenAsPictureIsRefusedWithItsName) {
    PickBothSlots();
    const PreviewState before = State();
    const std::string folder = temp_.file("pictures.jpg");
    std::filesystem::create_directory(folder);
    Pick(kSlot1, folder);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(folder)));
    PreviewState expected = before;
    expected.path1 = QString::fromStdString(folder);
    EXPECT_EQ(State(), expected);
}

// The preview is the picture as the encoder gets it: stretched to the still's 720 x 576 first,
// then shown in the preview box.
TEST_F(PicturePickersTest, ThePreviewIsThePictureStretchedAsTheEncoderGetsIt) {
    const std::string path = Write("wide.jpg", QuadrantJpeg(1600, 300));
    Pick(kSlot1, path);
    const std::vector<std::uint8_t> stretched = logo::StretchPicture(path, logo::kEncoderFrame);
    QImage encoderPicture;
    ASSERT_TRUE(encoderPicture.loadFromData(stretched.data(), static_cast<int>(stretched.size())));
    ASSERT_EQ(encoderPicture.size(), QSize(720, 576));
    EXPECT_EQ(Shown(kSlot1).convertToFormat(QImage::Format_RGB32),
              encoderPicture
                  .scaled(kLogoPictureBox.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32));
}

// A 16-bit PNG without a gAMA or sRGB chunk holds sRGB-coded samples as an 8-bit one does: the
// same grey shows the same preview at either depth, mid-grey as mid-grey.
TEST_F(PicturePickersTest, A16BitPngShowsAsThe8BitPngOfTheSameGrey) {
    constexpr int kWidth = 40, kHeight = 30;
    const auto grey = [](int bitDepth, std::uint16_t sample) {
        return logo::testing::WriteTestPng(
            kWidth, kHeight, {PNG_COLOR_TYPE_RGB, bitDepth},
            std::vector<std::uint16_t>(kWidth * kHeight * 3, sample));
    };
    Pick(kSlot1, Write("grey8.png", grey(8, 128)));
    const QImage eightBit = Shown(kSlot1);
    EXPECT_EQ(eightBit.pixelColor(eightBit.width() / 2, eightBit.height() / 2),
              QColor(128, 128, 128));
    Pick(kSlot1, Write("grey16.png", grey(16, 128 * 257)));
    EXPECT_EQ(Shown(kSlot1), eightBit);
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A picture dropped on the logo view is chosen for the slot the jpg button offers, as that
// button would choose it; a picture dropped while no logo view shows is no firmware file to
// open but is tried as one, and a firmware file dropped on the logo view opens.
TEST_F(PicturePickersTest, APictureDroppedOnTheLogoViewIsChosenAsJpgChoosesIt) {
    const auto drop = [this](const std::string& file) {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &files, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&Window(), &enter);
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Window(), &event);
    };
    const std::string firmware = OpenCopyOf("delta");
    ActionNamed(Window(), "logo")->trigger();
    ASSERT_TRUE(ActionNamed(Window(), "choosePicture")->isVisible());
    ASSERT_EQ(LogoCommands(Window()).offeredPictureSlot(), 1);
    for (const std::string_view name : {"dropped.jpg", "dropped.PNG"}) {
        SCOPED_TRACE(std::string(name));
        const std::string path =
            Write(name, name.ends_with("jpg") ? QuadrantJpeg(300, 200) : QuadrantPng(300, 200));
        drop(path);
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_EQ(LogoCommands(Window()).chosenPicture(1), QString::fromStdString(path));
        EXPECT_EQ(LogoCommands(Window()).pictureDialog(1).FileName, QString::fromStdString(path));
        EXPECT_TRUE(Preview(kSlot1)->isVisible());
        ExpectQuadrants(Shown(kSlot1));
        EXPECT_EQ(image_.CurrentFirmwareFile, firmware);
    }
    drop(SamplePath("gamma"));
    EXPECT_EQ(image_.CurrentFirmwareFile, SamplePath("gamma"));
}

}  // namespace
}  // namespace velmora::app::testing
