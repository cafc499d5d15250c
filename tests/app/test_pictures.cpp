// The pictures are files in the resources: a file missing from the resource list, or one that
// does not parse, draws nothing without any error, so every picture is checked for ink.
#include "app/artwork.h"
#include "app/picture_box.h"
#include "platform/ui/pictures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Scans row by row and stops at the first pixel with any alpha; a fully transparent or empty image
// gives false.
bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

QImage drawn(void (*draw)(QPainter&, const QRect&), QSize size)
{
    // The transparent fill matters: a fresh QImage holds undefined pixels, which could pass for
    // ink.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p, QRect(QPoint(0, 0), size));
    return image;
}

}  // namespace

TEST(Pictures, EveryPictureOfTheShellDrawsSomething)
{
    using namespace zvk::art;
    const QList<QIcon> menu = imageList1();
    for (int i = 0; i < menu.size(); ++i)
        EXPECT_TRUE(hasInk(menu[i].pixmap(16, 16).toImage())) << "menu image " << i;
    // Walks every index from 0 up to and including AxleHousing, each drawn at size 56.
    for (int i = 0; i <= int(ButtonPicture::AxleHousing); ++i)
        EXPECT_TRUE(hasInk(buttonPicture(ButtonPicture(i), 56).toImage())) << "button picture " << i;
    const std::pair<const char*, void (*)(QPainter&, const QRect&)> large[] = {
        {"emblem", drawEmblem}, {"crossed flags", drawCrossedFlags},
        {"code pattern", drawCodePattern}, {"small flag", drawSmallFlag}};
    for (const auto& [name, draw] : large)
        EXPECT_TRUE(hasInk(drawn(draw, QSize(746, 413)))) << name;
}

TEST(Pictures, SharedIconsDrawSomethingAndAMissingFileDrawsNothing)
{
    for (const char* name : {"first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel", "refresh"})
        EXPECT_TRUE(hasInk(zvk::picturePixmap(QStringLiteral(":/pictures/navigator_%1.svg").arg(name), 16, 16).toImage()))
            << name;
    EXPECT_TRUE(hasInk(zvk::picturePixmap(QStringLiteral(":/pictures/menu_paste.svg"), 16, 16).toImage()));
    // The negative case shows hasInk can say false here, so the passing checks above are not
    // trivially true.
    EXPECT_FALSE(hasInk(zvk::picturePixmap(QStringLiteral(":/pictures/no_such_picture.svg"), 16, 16).toImage()));
}

TEST(Pictures, APictureDrawnAheadOnAnotherThreadIsTheOneDrawnWhenPainted)
{
    zvk::PictureBox ahead(QStringLiteral("ahead"), zvk::art::drawEmblem, nullptr);
    zvk::PictureBox inPlace(QStringLiteral("inPlace"), zvk::art::drawEmblem, nullptr);
    ahead.resize(648, 413);
    inPlace.resize(648, 413);
    // Both boxes share the drawing and the 648×413 size, so the picture drawn ahead must match the
    // one drawn in place pixel for pixel.
    ahead.drawAhead();
    const QImage picture = ahead.picture().toImage();
    EXPECT_TRUE(hasInk(picture));
    EXPECT_EQ(picture, inPlace.picture().toImage());
    // A size changed before the picture was asked for draws it again at the new size.
    ahead.drawAhead();
    // The resize comes after drawAhead, so a picture still sized 648×413 would fail the size check
    // at 120×90.
    ahead.resize(120, 90);
    EXPECT_EQ(ahead.picture().size(), QSize(120, 90));
}
