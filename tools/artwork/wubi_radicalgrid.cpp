// The Wubi radical pictures of both code versions, drawn from the radical charts in
// tools/wubi/data/radicals86.txt and radicals98.txt:
//   radicalgrid86/98 - 25 rows (keys a to y) of 10 cells of 18 x 18 pixels, one radical each
//   wubikeys86/98    - the keyboard with the 25 letter keys coloured by zone, each with its
//                      letter, its zone position and its radicals
#include "art.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

const char* const kFontFamily = "WenQuanYi Micro Hei";

// How a radical without a usable glyph is drawn (see the chart file's header).
struct Drawing {
    bool clip = false;
    QString clipChar;
    QRectF clipRect;                   // percent of the em square
    QList<QPolygonF> strokes;          // percent of the cell
    QList<bool> light;                 // per stroke: drawn light (held in some characters only)
};

struct Chart {
    QStringList keys[25];              // radicals of keys a..y, in column order
    QHash<QString, Drawing> drawings;
    bool ok = false;
};

Chart loadChart(const QString& version) {
    Chart chart;
    const QString path = art::sourceDir() + "/tools/wubi/data/radicals" + version + ".txt";
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "wubi pictures: cannot read %s\n", qPrintable(path));
        return chart;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int lines = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith("# draw ")) {
            const int eq = line.indexOf(" = ");
            if (eq < 0)
                continue;
            const QString token = line.mid(7, eq - 7).trimmed();
            const QString how = line.mid(eq + 3).trimmed();
            Drawing d;
            if (how.startsWith("clip ")) {
                const QStringList p = how.mid(5).split(' ', Qt::SkipEmptyParts);
                if (p.size() != 5)
                    continue;
                d.clip = true;
                d.clipChar = p[0];
                d.clipRect = QRectF(p[1].toDouble(), p[2].toDouble(), p[3].toDouble(), p[4].toDouble());
            } else if (how.startsWith("strokes ")) {
                for (QString part : how.mid(8).split('|', Qt::SkipEmptyParts)) {
                    part = part.trimmed();
                    const bool light = part.startsWith('~');
                    if (light)
                        part = part.mid(1);
                    QPolygonF poly;
                    for (const QString& pt : part.split(' ', Qt::SkipEmptyParts)) {
                        const QStringList xy = pt.split(',');
                        if (xy.size() == 2)
                            poly << QPointF(xy[0].toDouble(), xy[1].toDouble());
                    }
                    if (poly.size() >= 2) {
                        d.strokes << poly;
                        d.light << light;
                    }
                }
            }
            chart.drawings.insert(token, d);
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() < 2 || parts[0].size() != 1 || parts[0][0] < 'A' || parts[0][0] > 'Y')
            continue;
        chart.keys[parts[0][0].unicode() - 'A'] = parts.mid(1);
        ++lines;
    }
    chart.ok = lines == 25;
    if (!chart.ok)
        std::fprintf(stderr, "wubi pictures: %s has %d key lines, expected 25\n", qPrintable(path), lines);
    return chart;
}

// Draws one radical into the square cell; returns false when it cannot be drawn.
bool drawRadical(QPainter& p, const QRectF& cell, const QString& token, const Chart& chart, const QColor& ink) {
    const auto it = chart.drawings.constFind(token);
    if (it != chart.drawings.constEnd()) {
        const Drawing& d = *it;
        if (d.clip) {
            // Draw the glyph large on its own layer, then scale the chosen part into the cell.
            const int em = 200;
            QImage layer(em, em, QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::TextAntialiasing);
            QFont font(kFontFamily);
            font.setPixelSize(em);
            lp.setFont(font);
            lp.setPen(ink);
            lp.drawText(QRectF(0, 0, em, em), Qt::AlignCenter, d.clipChar);
            lp.end();
            const QRectF src(d.clipRect.x() * em / 100, d.clipRect.y() * em / 100,
                             d.clipRect.width() * em / 100, d.clipRect.height() * em / 100);
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(cell, layer, src);
            p.restore();
            return true;
        }
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ink, qMax(1.2, cell.width() / 11.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF box = cell.adjusted(cell.width() * 0.06, cell.height() * 0.06,
                                         -cell.width() * 0.06, -cell.height() * 0.06);
        QColor faint = ink;
        faint.setAlpha(90);
        for (int i = 0; i < d.strokes.size(); ++i) {
            QPolygonF scaled;
            for (const QPointF& pt : d.strokes[i])
                scaled << QPointF(box.left() + pt.x() * box.width() / 100, box.top() + pt.y() * box.height() / 100);
            pen.setColor(d.light[i] ? faint : ink);
            p.setPen(pen);
            p.drawPolyline(scaled);
        }
        p.restore();
        return true;
    }
    if (token.startsWith('[')) {
        std::fprintf(stderr, "wubi pictures: no drawing for %s\n", qPrintable(token));
        return false;
    }
    QFont font(kFontFamily);
    font.setPixelSize(qRound(cell.height() * 0.9));
    const QFontMetricsF fm(font);
    const uint ucs = token.toUcs4().value(0);
    if (!fm.inFontUcs4(ucs)) {
        std::fprintf(stderr, "wubi pictures: the font cannot show %s; add a drawing for it\n", qPrintable(token));
        return false;
    }
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(cell, Qt::AlignCenter, token);
    p.restore();
    return true;
}

QImage radicalGrid(const QString& version) {
    const Chart chart = loadChart(version);
    if (!chart.ok)
        return {};
    QImage img(180, 450, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int r = 0; r < 25; ++r) {
        const QStringList& row = chart.keys[r];
        if (row.size() > 10) {
            std::fprintf(stderr, "wubi pictures: key %c has more than 10 radicals\n", 'A' + r);
            return {};
        }
        for (int c = 0; c < row.size(); ++c)
            if (!drawRadical(p, QRectF(c * 18, r * 18, 18, 18), row[c], chart, Qt::black))
                return {};
    }
    return img;
}

// Zone position of each key a..y (zone number, then place in the zone).
int zonePosition(char key) {
    static const char* zones[5] = {"gfdsa", "hjklm", "trewq", "yuiop", "nbvcx"};
    for (int z = 0; z < 5; ++z)
        for (int i = 0; i < 5; ++i)
            if (zones[z][i] == key)
                return (z + 1) * 10 + i + 1;
    return 0;
}

QImage keyboard(const QString& version) {
    const Chart chart = loadChart(version);
    if (!chart.ok)
        return {};
    // Zone colours: horizontal, vertical, left-falling, right-falling, turning strokes.
    const QColor zoneFill[5] = {QColor(255, 214, 214), QColor(255, 239, 184), QColor(206, 240, 200),
                                QColor(204, 226, 255), QColor(232, 214, 250)};
    const QColor zoneEdge[5] = {QColor(196, 72, 72), QColor(184, 140, 20), QColor(56, 140, 60),
                                QColor(50, 100, 190), QColor(128, 80, 176)};
    QImage img(625, 225, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 225);
    bg.setColorAt(0, QColor(236, 236, 240));
    bg.setColorAt(1, QColor(214, 214, 222));
    p.fillRect(img.rect(), bg);

    auto plainKey = [&](const QRectF& r, const QString& label) {
        p.setPen(QPen(QColor(150, 150, 160), 1));
        p.setBrush(QColor(248, 248, 250));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        QFont f(kFontFamily);
        f.setPixelSize(r.height() > 40 ? 16 : 12);
        p.setFont(f);
        p.setPen(QColor(110, 110, 120));
        p.drawText(r, Qt::AlignCenter, label);
    };

    const qreal pitch = 61, kw = 57, kh = 58;
    // Number row, plain.
    const QString digits = "1234567890";
    for (int i = 0; i < 10; ++i)
        plainKey(QRectF(6 + i * pitch, 5, kw, 26), QString(digits[i]));

    struct Row { const char* keys; qreal x; qreal y; const char* tail; };
    const Row rows[3] = {{"qwertyuiop", 6, 36, ""}, {"asdfghjkl", 20, 98, ";"}, {"zxcvbnm", 34, 160, ",./"}};
    for (const Row& row : rows) {
        const int n = int(strlen(row.keys));
        for (int i = 0; i < n; ++i) {
            const char key = row.keys[i];
            const QRectF r(row.x + i * pitch, row.y, kw, kh);
            if (key == 'z') {
                plainKey(r, "Z");
                continue;
            }
            const int pos = zonePosition(key);
            const int zone = pos / 10 - 1;
            p.setPen(QPen(zoneEdge[zone], 1.2));
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, zoneFill[zone].lighter(106));
            g.setColorAt(1, zoneFill[zone].darker(104));
            p.setBrush(g);
            p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), 5, 5);

            QFont lf(kFontFamily);
            lf.setPixelSize(15);
            lf.setBold(true);
            p.setFont(lf);
            p.setPen(zoneEdge[zone].darker(150));
            p.drawText(QRectF(r.left() + 4, r.top() + 1, 20, 17), Qt::AlignLeft | Qt::AlignVCenter,
                       QString(QChar(key - 'a' + 'A')));
            QFont pf(kFontFamily);
            pf.setPixelSize(10);
            p.setFont(pf);
            p.setPen(zoneEdge[zone]);
            p.drawText(QRectF(r.right() - 24, r.top() + 2, 20, 14), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(pos));

            // Radicals: the first (the key's name radical) larger beside the letter row, the
            // others in a grid below it, its cells as large as the space inside the key's
            // border allows, so that no radical reaches the edge.
            const QStringList& rads = chart.keys[key - 'a'];
            if (rads.isEmpty())
                continue;
            if (!drawRadical(p, QRectF(r.left() + 21, r.top() + 2, 15, 15), rads[0], chart, QColor(20, 20, 20)))
                return {};
            const int others = int(rads.size()) - 1;
            const QRectF area(r.left() + 4, r.top() + 19, r.width() - 8, r.height() - 23);
            int cols = 1;
            qreal pitchCell = 0;
            for (int c = 1; c <= qMax(1, others); ++c) {
                const int rowsNeeded = (others + c - 1) / c;
                const qreal s = qMin<qreal>(qMin(area.width() / c, area.height() / qMax(1, rowsNeeded)), 13.0);
                if (s >= pitchCell - 0.01) {
                    pitchCell = s;
                    cols = c;
                }
            }
            const qreal cs = pitchCell - 0.5;
            for (int k = 1; k < rads.size(); ++k) {
                const int cell = k - 1;
                const QRectF c(area.left() + (cell % cols) * pitchCell, area.top() + (cell / cols) * pitchCell, cs, cs);
                if (!drawRadical(p, c, rads[k], chart, QColor(40, 40, 48)))
                    return {};
            }
        }
        qreal x = row.x + n * pitch;
        for (const char* t = row.tail; *t; ++t, x += pitch)
            if (x + kw <= 625)
                plainKey(QRectF(x, row.y, kw, kh), QString(QChar(*t)));
    }
    return img;
}

} // namespace

JIANTU_PICTURE(art::Collection::Forms, "radicalgrid86", [] { return radicalGrid("86"); });
JIANTU_PICTURE(art::Collection::Forms, "radicalgrid98", [] { return radicalGrid("98"); });
JIANTU_PICTURE(art::Collection::Forms, "wubikeys86", [] { return keyboard("86"); });
JIANTU_PICTURE(art::Collection::Forms, "wubikeys98", [] { return keyboard("98"); });
