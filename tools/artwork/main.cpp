// gen_artwork OUTDIR: draws every registered picture into OUTDIR/library and OUTDIR/forms
// as PNG files (the start-up pictures as plain pixels) and writes library.qrc and forms.qrc
// beside them for rcc; the desktop icons go to OUTDIR/icons.
#include "art.h"
#include "core/picturecodec.h"
#include "style.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTextStream>
#include <cstdio>

namespace art {
std::vector<Picture>& registry() {
    static std::vector<Picture> pictures;
    return pictures;
}
QString sourceDir() { return QStringLiteral(JIANTU_SOURCE_DIR); }
} // namespace art

// A picture with no transparent pixel is stored without its alpha channel: the program
// decodes it faster and draws it without blending.
QImage withoutNeedlessAlpha(const QImage& img) {
    if (img.hasAlphaChannel()) {
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    return img;
        }
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

bool savePicture(const QImage& img, const QString& path) { return withoutNeedlessAlpha(img).save(path, "PNG"); }

// The start-up pictures: their pixels as they are (core/picturecodec.h).
bool saveRawPicture(const QImage& img, const QString& path) {
    const QByteArray bytes = EncodeRawPicture(withoutNeedlessAlpha(img));
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_artwork OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    struct Sink { const char* folder; QString qrc; QSet<QString> names; };
    Sink sinks[3] = {{"library", {}, {}}, {"forms", {}, {}}, {"icons", {}, {}}};
    for (Sink& s : sinks)
        QDir().mkpath(out + "/" + s.folder);

    int failures = 0;
    for (const art::Picture& p : art::registry()) {
        const bool startup = p.collection == art::Collection::Startup;
        // The start-up pictures go into forms.rcc with the other window pictures.
        Sink& s = sinks[p.collection == art::Collection::Library ? 0
                        : p.collection == art::Collection::Icons ? 2
                                                                 : 1];
        const QString key = p.name.toLower();
        if (s.names.contains(key)) {
            std::fprintf(stderr, "gen_artwork: picture '%s' registered twice\n", qPrintable(p.name));
            ++failures;
            continue;
        }
        // Every picture may carry Chinese: none is written when the CJK font is missing.
        const QImage img = art::style::requireCjk(p.draw());
        if (img.isNull()) {
            std::fprintf(stderr, "gen_artwork: picture '%s' drew nothing\n", qPrintable(p.name));
            ++failures;
            continue;
        }
        const QString file = QString("%1/%2.%3").arg(s.folder, key, startup ? "px" : "png");
        if (!(startup ? saveRawPicture(img, out + "/" + file) : savePicture(img, out + "/" + file))) {
            std::fprintf(stderr, "gen_artwork: cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        s.names.insert(key);
        s.qrc += QString("    <file alias=\"%1\">%2</file>\n").arg(key, file);
    }
    for (const Sink& s : {sinks[0], sinks[1]}) {
        QFile f(out + "/" + s.folder + ".qrc");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        QTextStream ts(&f);
        ts << "<RCC>\n  <qresource prefix=\"/\">\n" << s.qrc << "  </qresource>\n</RCC>\n";
    }
    std::printf("gen_artwork: %lld library pictures, %lld window pictures, %lld icons\n",
                (long long)sinks[0].names.size(), (long long)sinks[1].names.size(),
                (long long)sinks[2].names.size());
    return failures ? 1 : 0;
}
