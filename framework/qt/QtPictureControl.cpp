#include "framework/qt/QtPictureControl.h"

#include "framework/WindowStyles.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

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
    if (image.isNull()) {
        label->setGeometry(area);
        return;
    }
    // A picture control takes its picture's own size.
    label->setPixmap(QPixmap::fromImage(image));
    const int frame = 2 * label->frameWidth();
    label->setGeometry(area.x(), area.y(), image.width() + frame, image.height() + frame);
}
