// Reading the program's pictures quickly.
//
// PNG files are read with their format named and nothing guessed: Qt would otherwise load
// every image plug-in to ask it, even when told the format.
//
// Pictures stored as plain pixels: the pictures a window shows while the program starts are
// kept this way, so that reading one is a single copy instead of a PNG decoder run.
// Layout (all numbers little-endian):
//   0  "JTPX"
//   4  version, one byte: 1
//   5  kind, one byte: 1 opaque (RGB32), 2 with transparency (ARGB32, premultiplied)
//   6  two bytes: 0
//   8  width, four bytes
//   12 height, four bytes
//   16 width × height pixels, four bytes each (0xAARRGGBB), row after row
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The PNG file (a file or a resource), or a null picture when it is missing or not a PNG.
QImage ReadPngPicture(const QString& path);

// The bytes of the picture in the layout above: opaque pictures are stored as such, any
// other as premultiplied ARGB32. Empty for a null picture.
QByteArray EncodeRawPicture(const QImage& image);

// Whether the bytes begin as a plain-pixel picture (they may still be damaged).
bool IsRawPicture(const uchar* data, qint64 size);

// The picture, or a null one when the bytes are not a whole, sound plain-pixel picture.
QImage DecodeRawPicture(const uchar* data, qint64 size);
