// Registry of the pictures the artwork generator draws.
//
// Each drawing file registers its pictures with JIANTU_PICTURE; the generator's main()
// draws them all and writes them into one of two resource collections:
//   Library - the picture library mybmp.dll (names looked up without regard to case)
//   Forms   - the windows' own pictures in forms.rcc (backgrounds, radical grids, games)
//   Startup - the pictures shown while the program starts (icon, splash, main window
//             background, tool bar), also in forms.rcc but as plain pixels, read with no decoder
//   Icons   - the desktop icon in its sizes, installed as plain PNG files (no resource file)
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace art {

enum class Collection { Library, Forms, Startup, Icons };

struct Picture {
    Collection collection;
    QString name;
    std::function<QImage()> draw;
};

std::vector<Picture>& registry();

struct Registrar {
    Registrar(Collection c, const QString& name, std::function<QImage()> draw) {
        registry().push_back({c, name, std::move(draw)});
    }
};

// Source tree root, for drawings that read data files (radical charts).
QString sourceDir();

} // namespace art

#define JIANTU_ART_CAT2(a, b) a##b
#define JIANTU_ART_CAT(a, b) JIANTU_ART_CAT2(a, b)
// Registers one picture: JIANTU_PICTURE(art::Collection::Library, "ready", [] { ... return img; });
#define JIANTU_PICTURE(collection, name, ...) \
    static const art::Registrar JIANTU_ART_CAT(picture_, __LINE__)((collection), (name), __VA_ARGS__)
