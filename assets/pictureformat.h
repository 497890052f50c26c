// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// How the build stores the pixels of a picture or icon file (assets/bake/bake_pictures.cpp
// writes them, assets/pictures.cpp reads them): the tag, the number of images, then for each
// its width, height and QImage format and its pixels row by row, every one a 32-bit
// little-endian word.
namespace assets::pictureformat {

// The first word: these four letters in file order.
inline constexpr char tag[] = "CDPX";

// The formats a QPixmap holds its pixels in, and so the only ones stored.
inline bool isStored(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// No image of the program's is larger; a larger one is no file the build wrote.
inline constexpr quint32 largestSide = 4096;

} // namespace assets::pictureformat
