// Draws the tree icons and the application icon with plain shapes, so the project owns its art.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sixteen colours of the classic palette: the application icon uses only these.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kTeal(0, 128, 128);
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);

QImage Blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A sheet with its top-right corner folded over and four short lines of text, 16 x 16.
void DrawSheet(QPainter& painter)
{
    const QPolygon outline({{4, 2}, {9, 2}, {12, 5}, {12, 14}, {4, 14}});
    painter.setPen(kBlack);
    painter.setBrush(kWhite);
    painter.drawPolygon(outline);
    painter.drawPolyline(QPolygon({{9, 2}, {9, 5}, {12, 5}}));
    const int lineEnds[] = {8, 10, 9, 10};
    for (int line = 0; line < 4; ++line)
        painter.drawLine(6, 6 + 2 * line, lineEnds[line], 6 + 2 * line);
}

QImage Page(bool marked)
{
    QImage image = Blank(16);
    QPainter painter(&image);
    DrawSheet(painter);
    if (marked) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kRed, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(0.9, 0.9, 14.2, 14.2));
    }
    return image;
}

// An open book in a teal frame, a blue double-headed arrow beside it; 32 x 32.
QImage Application()
{
    QImage image = Blank(32);
    QPainter painter(&image);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawRect(3, 7, 2, 18);
    painter.drawPolygon(QPolygon({{0, 9}, {4, 3}, {8, 9}}));
    painter.drawPolygon(QPolygon({{0, 23}, {4, 29}, {8, 23}}));

    painter.setPen(kNavy);
    painter.setBrush(kTeal);
    painter.drawRect(10, 4, 21, 24);
    painter.setBrush(kSilver);
    painter.drawRect(12, 6, 17, 20);

    painter.setPen(kBlack);
    painter.setBrush(kWhite);
    painter.drawPolygon(QPolygon({{13, 9}, {17, 8}, {20, 10}, {20, 24}, {17, 22}, {13, 23}}));
    painter.drawPolygon(QPolygon({{20, 10}, {23, 8}, {27, 9}, {27, 23}, {23, 22}, {20, 24}}));
    painter.setPen(kGray);
    for (int y = 12; y <= 20; y += 2) {
        painter.drawLine(15, y, 18, y);
        painter.drawLine(22, y, 25, y);
    }
    return image;
}

bool Save(const QImage& image, const QString& path)
{
    QImageWriter writer(path);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon-painter FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    const bool saved = Save(Page(false), folder + u"page.png"_s)
        && Save(Page(true), folder + u"page-found.png"_s)
        && Save(Application(), folder + u"lexorium.png"_s)
        && Save(Application(), folder + u"lexorium.ico"_s);
    return saved ? 0 : 1;
}
