#include "core/gfx/PictureFile.h"

#include "core/TextFile.h"

namespace polka {

QImage ReadPicture(const QString& path) {
    const std::optional<QByteArray> bytes = ReadRegularFile(path);
    // The format is told by the bytes, as a file load tells it.
    return bytes ? QImage::fromData(*bytes) : QImage();
}

}  // namespace polka
