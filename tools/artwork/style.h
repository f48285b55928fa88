// The program's drawing style, shared by every picture of the artwork generator:
// a warm palette, the CJK caption font, and a few building blocks (glossy panels, drawn
// buttons, keycaps, captions with a soft shadow, LEDs).
//
// Everything is drawn for 96-dpi screens at 100 %: one-pixel lines are placed on half
// pixels (see crisp()), fonts are sized in pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace art::style {

// ---- Palette -----------------------------------------------------------------------------
// Warm cream paper, a friendly orange, a calm teal, and dark brown ink.
namespace pal {
inline const QColor paper{0xFF, 0xF7, 0xE8};      // lightest background
inline const QColor paperDeep{0xFB, 0xE3, 0xC0};  // lower end of background gradients
inline const QColor sand{0xEE, 0xD3, 0xAC};       // subtle patterns, separators
inline const QColor orange{0xF2, 0x8C, 0x28};     // the program's main colour
inline const QColor orangeDeep{0xD0, 0x67, 0x12}; // shadows and rims of orange parts
inline const QColor orangeLight{0xFF, 0xC2, 0x73};
inline const QColor teal{0x2A, 0x9D, 0x8F};       // second accent (English, tests)
inline const QColor tealDeep{0x1D, 0x6F, 0x66};
inline const QColor blue{0x3A, 0x7B, 0xD5};       // English material
inline const QColor blueDeep{0x24, 0x57, 0xA0};
inline const QColor red{0xD9, 0x48, 0x3B};        // exit, lost, wrong
inline const QColor redDeep{0x9E, 0x2A, 0x20};
inline const QColor green{0x4C, 0xAF, 0x50};      // success, go
inline const QColor greenDeep{0x2E, 0x7D, 0x32};
inline const QColor purple{0x8E, 0x5B, 0xC6};
inline const QColor purpleDeep{0x5E, 0x35, 0x8E};
inline const QColor ink{0x4A, 0x32, 0x22};        // text
inline const QColor inkSoft{0x7A, 0x5C, 0x45};    // secondary text
inline const QColor keyFace{0xFF, 0xFD, 0xF7};    // keycap top
inline const QColor keySide{0xE6, 0xD6, 0xBF};    // keycap sides
inline const QColor keyRim{0xB8, 0x9B, 0x7A};     // keycap outline
inline const QColor white{0xFF, 0xFF, 0xFF};
} // namespace pal

// ---- Fonts -------------------------------------------------------------------------------
// The CJK caption font ("WenQuanYi Micro Hei") at a pixel size. Loads the font file itself
// when fontconfig does not know the family, so captions never fall back to empty boxes.
QFont cjkFont(int pixelSize, bool bold = false);
// A Latin sans font for letters on keycaps (falls back to the CJK font, which has Latin).
QFont latinFont(int pixelSize, bool bold = false);
// True when the CJK family is really available.
bool cjkFontAvailable();
// The image itself, or a null image (which fails the generator) with a message when the CJK
// font is missing, so that no picture ships with empty boxes in place of characters. The
// generator passes every picture through it.
QImage requireCjk(const QImage& img);

// ---- Images and painters -----------------------------------------------------------------
// A new ARGB image, fully transparent.
QImage newImage(int w, int h);
// Prepares a painter with antialiasing and smooth pixmap transforms.
void prepare(QPainter& p);
// A rectangle whose edges lie on half pixels, so a one-pixel pen draws crisp lines along
// the pixels x..x+w-1, y..y+h-1.
QRectF crisp(int x, int y, int w, int h);
// Mixes two colours: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t);

// ---- Building blocks ---------------------------------------------------------------------
// A rounded panel with a vertical gradient from a lighter to a deeper tone of base, a thin
// darker rim and a soft gloss over its upper half.
void glossyPanel(QPainter& p, const QRectF& r, qreal radius, const QColor& base,
                 bool withGloss = true);

// A drawn push button: rounded, raised, with a caption centred on it (may be empty).
void drawButton(QPainter& p, const QRectF& r, const QString& caption, const QColor& base,
                const QFont& font, bool pressed = false);

// A keyboard keycap seen from above: a light top on a deeper side, with an optional label.
// 'accent' tints the key (invalid colour = neutral).
void drawKeycap(QPainter& p, const QRectF& r, const QString& label, const QFont& font,
                const QColor& accent = QColor());

// A caption with a soft one-pixel drop shadow (shadow colour invalid = none).
void drawCaption(QPainter& p, const QRectF& r, int flags, const QString& text,
                 const QFont& font, const QColor& color,
                 const QColor& shadow = QColor(0, 0, 0, 70), QPointF shadowOffset = {1, 1});

// Text drawn with a coloured outline (halo) around it, for captions over busy pictures.
void drawOutlinedText(QPainter& p, const QPointF& baseline, const QString& text,
                      const QFont& font, const QColor& fill, const QColor& outline,
                      qreal outlineWidth);

// An LED: a small rounded capsule, lit (bright with a glow and a highlight) or dark.
void drawLed(QPainter& p, const QRectF& r, const QColor& color, bool lit);

// A faint pattern of keycap outlines filling r (for calm backgrounds).
void keyPattern(QPainter& p, const QRectF& r, const QColor& line, int pitch);

} // namespace art::style
