#pragma once
// Pictures of the program folder (the icon, faces, scenes and sprite sheets).

#include <QImage>
#include <QString>

namespace polka {

// The picture in a file, read by the data files' rule: a regular file only,
// never waiting on open, so a named pipe in a picture's place cannot hold up
// a window. A null image when the file cannot be read or is no picture.
QImage ReadPicture(const QString& path);

}  // namespace polka
