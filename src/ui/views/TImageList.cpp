/*
 * Builds both tree icons once, in the constructor, from images in Qt resources.
 */
#include "ui/views/TImageList.h"

#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace {

QIcon SameWhenSelected(const QString& path)
{
    const QPixmap image(path);
    QIcon icon;
    icon.addPixmap(image, QIcon::Normal);
    // Without a Selected image, the style would tint the Normal one.
    icon.addPixmap(image, QIcon::Selected);
    return icon;
}

} // namespace

TImageList::TImageList(QObject* parent)
    : QObject(parent)
    , fIcons{SameWhenSelected(u":/icons/page.png"_s), SameWhenSelected(u":/icons/page-found.png"_s)}
{
}
