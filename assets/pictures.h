// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures compiled into the program, by their file names ("crocifisso.jpg"), from the pixels
// the build decoded with the toolkit's own readers: exactly what QPixmap and QIcon would make of
// the files, without loading an image plugin. Null where the program has no such picture.
namespace assets {

QPixmap compiledPicture(QStringView name);
// All the sizes of an icon file, as QIcon keeps them.
QIcon compiledIcon(QStringView name);

} // namespace assets
