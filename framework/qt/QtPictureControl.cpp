#include "framework/qt/QtPictureControl.h"

#include "framework/WindowStyles.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

namespace {

// `image` drawn to fill `size` device pixels: scaled smoothly, its shape
// kept, at the left and in the middle from top to bottom, the rest in the
// colour of its corner (a banner's flat ground). At its own size it is left
// as it is, pixel for pixel.
QImage FilledTo(const QImage& image, QSize size)
{
    if (size == image.size() || size.isEmpty()) {
        return image;
    }
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage filled(size, QImage::Format_RGB32);
    filled.fill(image.pixelColor(0, 0));
    QPainter painter(&filled);
    painter.drawImage(0, (size.height() - scaled.height()) / 2, scaled);
    return filled;
}

}  // namespace

QtPictureControl::QtPictureControl(const QtControlSite& site, const DialogItemTemplate& item)
    : QtStaticControl(site.dialog)
{
    QLabel* label = Label();
    const QRect area = site.Area(item);
    const auto file = site.resources.FindBitmap(item.imageId);
    QImage image;
    image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP");
    if (item.style & SS_SUNKEN) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(area);
    if (image.isNull()) {
        return;
    }
    // The picture fills the control's place in the template, which grows
    // with the font (and the screen's scale): drawn for the screen's own
    // pixels, so that it stays sharp there.
    const int frame = 2 * label->frameWidth();
    const QSize inside(area.width() - frame, area.height() - frame);
    const qreal ratio = label->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(FilledTo(image, inside * ratio));
    pixmap.setDevicePixelRatio(ratio);
    label->setPixmap(pixmap);
}
